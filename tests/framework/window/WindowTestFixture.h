// The window tests' engine with the interface root, and window classes that record their hooks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ISingleton.h"
#include "framework/window/BaseWindowWrapper.h"
#include "framework/window/FrameworkComponents.h"
#include "framework/window/UIRootTwoD.h"
#include "framework/window/WindowInfo.h"
#include "framework/window/WindowMgr.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace fry::test {

// "AlphaWindow.OnPreOpen", ... in the order the hooks ran.
inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

// The hooks a window class fills, each one noted in the log, plus what the window looked like at a few of
// them.
template <class T>
class RecordingWindow : public BaseWindowWrapper<T> {
public:
    bool activeAtPreOpen = true;
    bool maskAtOpen = false;

protected:
    void Note(const char* hook) { HookLog().push_back(std::string(T::kClassName) + "." + hook); }
    void InitCtrl() override { Note("InitCtrl"); }
    void OnPreOpen() override {
        Note("OnPreOpen");
        activeAtPreOpen = this->gameObject().ActiveSelf();
    }
    // Listens to GoldChange while open; the base empties the subscriptions at closing.
    void InitMsg() override {
        Note("InitMsg");
        this->subscriptions.Add(SendType::GoldChange, this, &RecordingWindow::GoldChange);
    }
    void GoldChange() { Note("GoldChange"); }
    void OnOpen() override {
        Note("OnOpen");
        maskAtOpen = this->mask != nullptr;
    }
    void ClearMsg() override { Note("ClearMsg"); }
    void OnPreClose() override { Note("OnPreClose"); }
    void OnClose() override {
        Note("OnClose");
        BaseWindow::OnClose();
    }
};

#define FRY_TEST_WINDOW(Name)                                 \
    class Name : public RecordingWindow<Name> {               \
    public:                                                   \
        static constexpr std::string_view kClassName = #Name; \
    }

FRY_TEST_WINDOW(AlphaWindow);
FRY_TEST_WINDOW(BetaWindow);
FRY_TEST_WINDOW(GammaWindow);
FRY_TEST_WINDOW(MsgTipWindow);
FRY_TEST_WINDOW(EmptyCloseWindow);
FRY_TEST_WINDOW(SleepyWindow);
FRY_TEST_WINDOW(BadTypeWindow);
// Its template has no WindowInfo.
FRY_TEST_WINDOW(NoInfoWindow);
// Its template has no window component at all; the class only gives the name.
FRY_TEST_WINDOW(NoScriptWindow);
// No template of this name exists.
FRY_TEST_WINDOW(MissingWindow);

#undef FRY_TEST_WINDOW

inline EngineConfig WindowTestConfig() {
    EngineConfig cfg;
    cfg.savePath = ":memory:";
    cfg.assetRoot = FRYLINE_TEST_DATA "/windows";
    return cfg;
}

class WindowTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.f / 60.f;

    WindowTest() {
        ComponentRegistry& registry = engine.Registry();
        RegisterFrameworkComponents(registry);
        AlphaWindow::Register(registry);
        BetaWindow::Register(registry);
        GammaWindow::Register(registry);
        MsgTipWindow::Register(registry);
        EmptyCloseWindow::Register(registry);
        SleepyWindow::Register(registry);
        BadTypeWindow::Register(registry);
        NoInfoWindow::Register(registry);
        MissingWindow::Register(registry);
        TemplatePtr root = engine.Assets().LoadTemplate("ui/UIRoot");
        EXPECT_NE(root, nullptr);
        if (root) uiRoot = engine.GetScene().Instantiate(*root);
        HookLog().clear();
    }
    ~WindowTest() override { ISingleton::DestroyAllForTests(); }

    WindowMgr& Mgr() { return WindowMgr::Instance(); }
    // Runs whole frames for about that long.
    void Run(float seconds) {
        for (float t = 0.f; t < seconds; t += kStep)
            engine.Frame(kStep);
    }
    // The hook log since the last call.
    std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        out.swap(HookLog());
        return out;
    }
    Transform& Panel(const char* name) { return *uiRoot->transform().Find(name); }
    static int Index(const BaseWindow* window) { return window->transform().GetSiblingIndex(); }

    Engine engine{WindowTestConfig()};
    GameObject* uiRoot = nullptr;
};

}  // namespace fry::test
