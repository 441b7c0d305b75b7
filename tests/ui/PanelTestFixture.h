// The building-panel tests' world: engine, small tables, economy managers, a camera, and a stand-in for the
// views' refresh wiring.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/MsgRecorder.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/IFirstRunGuide.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/ISingleton.h"
#include "framework/core/Send.h"
#include "framework/core/Subscription.h"
#include "framework/refdata/D2TableMgr.h"
#include "framework/refdata/RefFloor.h"
#include "framework/refdata/RefUnits.h"
#include "framework/refdata/RefWorld.h"
#include "framework/tools/ToolMgr.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/panels/FactoryLockUI.h"
#include "ui/panels/FactoryUI.h"
#include "ui/panels/GamePanels.h"
#include "ui/panels/RestaurantLockUI.h"
#include "ui/panels/UpgradeUI.h"
#include "ui/panels/WaiterUI.h"
#include "ui/panels/WorkerUI.h"

namespace fry::test {

// Two worlds of four floors each; the prices are the tests' own, so the cost texts below follow from them.
inline constexpr const char* kWorldTable =
    "worlds of the panel tests\n"
    "Index\tName\tIcon\tDesc\n"
    "1\tFry Town\tworld_1\t\n"
    "2\tTomato Bay\tworld_2\t\n";
inline constexpr const char* kFloorTable =
    "floors of the panel tests\n"
    "Index\tWorldIndex\tMachiningType\tBaseGain\tGainMul\tBasePrice\n"
    "1\t1\tCut\t10\t5\t100\n"
    "2\t1\tDusting\t30\t10\t1000\n"
    "3\t1\tFry\t60\t20\t10000\n"
    "4\t1\tTomato\t120\t40\t100000\n"
    "5\t2\tCut\t20\t10\t200\n"
    "6\t2\tDusting\t60\t20\t2000\n"
    "7\t2\tFry\t120\t40\t20000\n"
    "8\t2\tTomato\t240\t80\t200000\n";
inline constexpr const char* kUnitsTable =
    "units: suffix of unit step UnitsID + 1\n"
    "UnitsID\tPart\n"
    "0\tK\n"
    "1\tM\n"
    "2\tB\n"
    "3\tT\n";

// The first-run guide as the lock panel asks it.
class FakeGuide : public IFirstRunGuide {
public:
    bool IsGuide() const override { return running; }
    int GuideNum() const override { return step; }
    bool running = true;
    int step = 0;
};

// What the world views do for the panels: they refresh them on these messages and model callbacks. The
// panels themselves never listen, so without this a test would see the model change and the labels stay.
class ViewStandIn {
public:
    FactoryUI* start = nullptr;
    FactoryLockUI* lock = nullptr;
    std::vector<UpgradeUI*> floors;
    RestaurantLockUI* seatLock = nullptr;
    WaiterUI* waiter = nullptr;
    WorkerUI* worker = nullptr;

    void Wire(WorldInfo& world) {
        m_subscriptions.Add(SendType::GoldChange, this, &ViewStandIn::RefreshUI);
        m_subscriptions.Add(SendType::UnlockStart, this, &ViewStandIn::RefreshUI);
        m_subscriptions.Add(SendType::DiamondChange, this, &ViewStandIn::RefreshPeople);
        world.factoryInfo->refreshStartAnim = [this] { Refresh(start); };
        for (const auto& floor : world.factoryInfo->InfoList()) {
            FloorInfo* record = floor.get();
            record->refreshAction = [this, record](bool) {
                for (UpgradeUI* panel : floors)
                    if (panel->info == record) panel->Refresh();
            };
        }
        world.restaurantInfo->refreshAction = [this] { RefreshRestaurant(); };
        world.restaurantInfo->unlockSeatAction = [this](int) { RefreshRestaurant(); };
        world.restaurantInfo->refreshUIAction = [this] { Refresh(waiter); };
        world.carInfo->refreshUIAction = [this] { Refresh(worker); };
    }

private:
    template <class P>
    static void Refresh(P* panel) {
        if (panel) panel->Refresh();
    }
    void RefreshUI() {
        for (UpgradeUI* panel : floors)
            panel->Refresh();
        Refresh(start);
        Refresh(lock);
        RefreshRestaurant();
    }
    void RefreshPeople() {
        Refresh(worker);
        Refresh(waiter);
    }
    void RefreshRestaurant() {
        Refresh(seatLock);
        Refresh(waiter);
    }
    Subscriptions m_subscriptions;
};

class PanelTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.f / 60.f;

    void SetUp() override {
        ResetTables();
        EngineConfig cfg;
        cfg.savePath = ":memory:";
        cfg.assetRoot = FRYLINE_ASSETS_DIR;
        engine = std::make_unique<Engine>(cfg);
        RegisterGamePanels(engine->Registry());
        LoadTable<RefWorld>("world", kWorldTable, RefWorld::cacheMap);
        LoadTable<RefFloor>("floor", kFloorTable, RefFloor::cacheMap);
        LoadTable<RefUnits>("units", kUnitsTable, RefUnits::cacheMap);
        WorldMgr::Instance().Init();
        CurrencyMgr::Instance().Init();
        GameObject* camGo = engine->GetScene().CreateGameObject("Main Camera");
        camera = camGo->AddComponent<Camera>();
        camera->isMain = true;
    }

    void TearDown() override {
        ISingleton::DestroyAllForTests();
        ResetTables();
        engine.reset();
    }

    static void ResetTables() {
        RefWorld::cacheMap.Clear();
        RefFloor::cacheMap.Clear();
        RefUnits::cacheMap.Clear();
    }

    template <class T, class Map>
    static void LoadTable(const char* name, const char* text, Map& map) {
        D2TableMgr::LoadByTable<int32_t, T>(map, D2TableMgr::LoadTableByText(name, text, 2, 3));
    }

    // A copy of the panel template "Prefab/UI/<name>" and its panel component.
    template <class P>
    P* Spawn(const std::string& name) {
        TemplatePtr t = engine->Assets().LoadTemplate("Prefab/UI/" + name);
        EXPECT_NE(t, nullptr) << name;
        if (!t) return nullptr;
        GameObject* go = engine->GetScene().Instantiate(*t);
        P* panel = go->GetComponent<P>();
        EXPECT_NE(panel, nullptr) << name << " carries no panel component";
        return panel;
    }

    static WorldInfo& World(int id = 1) { return *WorldMgr::Instance().GetWorldInfo(id); }
    static FactoryInfo& Factory(int id = 1) { return *World(id).factoryInfo; }
    static RestaurantInfo& Restaurant(int id = 1) { return *World(id).restaurantInfo; }
    static CarInfo& Car(int id = 1) { return *World(id).carInfo; }
    static CurrencyMgr& Currency() { return CurrencyMgr::Instance(); }

    static Color Hex(const char* hex) { return ToolMgr::Instance().HexToColor(hex); }

    // Stands the camera 6 m in front of the point and a little above, looking at it.
    void LookAt(const Vec3& target) {
        camera->transform().SetPosition(target + Vec3(0.f, 2.f, -6.f));
        camera->transform().LookAt(target);
    }
    void Frame() { engine->Frame(kStep); }
    // A finger tap at the middle of the element, as the player gives it: down and up over two frames.
    void Tap(const Component& element) {
        Frame();  // lays the canvases out so the element's place on screen is known
        const auto* rect = element.gameObject().GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr);
        const Vec2 centre = rect->ScreenRect().Center();
        engine->GetInput().QueueDown(centre);
        Frame();
        engine->GetInput().QueueUp(centre);
        Frame();
    }

    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;
    ViewStandIn views;
};

}  // namespace fry::test
