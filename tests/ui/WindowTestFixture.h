// The world windows' tests: the panel tests' world plus the interface root, the window system, the pool, the
// upgrade table and taps on screen elements.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../support/MsgRecorder.h"
#include "PanelTestFixture.h"
#include "framework/assets/ObjectPool.h"
#include "framework/refdata/RefUpgrade.h"
#include "framework/window/FrameworkComponents.h"
#include "framework/window/WindowMgr.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Outline.h"
#include "platform/ui/UISystem.h"
#include "simulation/SimulationComponents.h"
#include "ui/common/WorldWindows.h"
#include "ui/hud/LoadingWindow.h"

namespace fry::test {

// Short level caps keep the card tests small; the prices follow from the card rules (Hire is free at level
// 0, then 5·10^(L+2); Speed 255·L + 180 + 2.5·L·(L+1): 180, 440, 705; Capacity 1130·L + 200).
inline constexpr const char* kUpgradeTable =
    "cards of the window tests\n"
    "Index\tUsingType\tUpgradeType\tDesc\tIcon\tMaxLv\n"
    "1\tWorker\tHire\tHire another porter\tcard_worker_hire\t2\n"
    "2\tWorker\tSpeed\tPorters walk faster\tcard_worker_speed\t3\n"
    "3\tWorker\tCapacity\tPorters carry more\tcard_worker_capacity\t3\n"
    "4\tWaiter\tHire\tHire another waiter\tcard_waiter_hire\t2\n"
    "5\tWaiter\tSpeed\tWaiters walk faster\tcard_waiter_speed\t3\n";

class WindowTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        RefUpgrade::cacheMap.Clear();
        LoadTable<RefUpgrade>("upgrade", kUpgradeTable, RefUpgrade::cacheMap);
        RegisterFrameworkComponents(engine->Registry());
        RegisterWorldWindows(engine->Registry());
        RegisterSimulationComponents(engine->Registry());  // the curtain's animation event relay
        LoadingWindow::Register(engine->Registry());
        TemplatePtr root = engine->Assets().LoadTemplate("ui/UIRoot");
        ASSERT_NE(root, nullptr);
        engine->GetScene().Instantiate(*root);
        ObjectPool::Instance().Init();
    }

    void TearDown() override {
        RefUpgrade::cacheMap.Clear();
        PanelTest::TearDown();
    }

    static WindowMgr& Windows() { return WindowMgr::Instance(); }
    static bool IsOpen(const std::string& name) {
        const auto& open = Windows().openList;
        return std::find(open.begin(), open.end(), name) != open.end();
    }
    // Runs frames for that many seconds of game time.
    void Run(float seconds) {
        for (float t = 0.f; t < seconds - 1e-4f; t += kStep)
            Frame();
    }
    // A tap on an element by its path below the window object.
    void TapAt(const BaseWindow& window, const std::string& path) {
        Transform* child = window.transform().Find(path);
        ASSERT_NE(child, nullptr) << path;
        ASSERT_TRUE(child->gameObject().ActiveInHierarchy()) << path << " is hidden";
        const auto* rect = child->gameObject().GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << path;
        // Where the element is now, as the player sees it (a run without a renderer lays out on input only).
        engine->UI().UpdateLayout(engine->GetScene(), engine->ScreenWidth(), engine->ScreenHeight());
        const Vec2 centre = rect->ScreenRect().Center();
        engine->GetInput().QueueDown(centre);
        Frame();
        engine->GetInput().QueueUp(centre);
        Frame();
    }
    template <class T>
    static T* At(const BaseWindow& window, const std::string& path) {
        Transform* child = window.transform().Find(path);
        EXPECT_NE(child, nullptr) << path;
        return child ? child->gameObject().GetComponent<T>() : nullptr;
    }
    static bool Shown(const BaseWindow& window, const std::string& path) {
        Transform* child = window.transform().Find(path);
        EXPECT_NE(child, nullptr) << path;
        return child && child->gameObject().ActiveInHierarchy();
    }
    static std::string TextAt(const BaseWindow& window, const std::string& path) {
        const Text* text = At<Text>(window, path);
        return text ? text->text : std::string("(no label)");
    }

    MsgRecorder messages;
};

}  // namespace fry::test
