// The game's start-up list in one place.
#include "app/GameStartup.h"

#include <algorithm>

#include "camera/CameraMgr.h"
#include "economy/boosts/ADMgr.h"
#include "economy/boosts/BoostMgr.h"
#include "economy/boosts/OfflineMgr.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/currency/MsgMgr.h"
#include "economy/missions/MissionMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/assets/ObjectPool.h"
#include "framework/launch/BattleMgr.h"
#include "framework/launch/CoDelegator.h"
#include "framework/launch/Launch.h"
#include "framework/launch/LaunchHooks.h"
#include "framework/launch/PlayerMgr.h"
#include "framework/peripheral/GradeMgr.h"
#include "framework/peripheral/RateMgr.h"
#include "framework/peripheral/ScoreMgr.h"
#include "framework/peripheral/SettingsMgr.h"
#include "framework/peripheral/ShopMgr.h"
#include "framework/peripheral/SignMgr.h"
#include "framework/peripheral/TaskMgr.h"
#include "framework/window/FrameworkComponents.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "sdk/AdManager.h"
#include "simulation/SimulationComponents.h"
#include "simulation/customers/CustomerMgr.h"
#include "simulation/views/WorldViewMgr.h"
#include "simulation/workers/WorkerMgr.h"
#include "ui/common/WorldWindows.h"
#include "ui/guide/GuideMgr.h"
#include "ui/hud/HudComponents.h"
#include "ui/notices/SaveNotice.h"
#include "ui/panels/GamePanels.h"

namespace fry {

namespace {
template <class T>
LaunchHooks::Manager Entry(const char* name) {
    return {name, [] { T::Instance().Init(); }};
}
}  // namespace

void GameStartup::Install(Engine& engine) {
    ComponentRegistry& registry = engine.Registry();
    RegisterFrameworkComponents(registry);
    Launch::Register(registry);
    CoDelegator::Register(registry);
    AdManager::Register(registry);
    RegisterGamePanels(registry);
    RegisterHudComponents(registry);
    InstallHud();
    RegisterWorldWindows(registry);
    RegisterSimulationComponents(registry);
    SaveNotice::Register(registry);

    LaunchHooks& hooks = LaunchHooks::Instance();
    // The start order matters: message handlers run in registration order, and managers read the state of
    // the ones above them during their own Init.
    hooks.managers = {
        Entry<ObjectPool>("ObjectPool"),     Entry<BattleMgr>("BattleMgr"),
        Entry<GradeMgr>("GradeMgr"),         Entry<MsgMgr>("MsgMgr"),
        Entry<ScoreMgr>("ScoreMgr"),         Entry<ShopMgr>("ShopMgr"),
        Entry<TaskMgr>("TaskMgr"),           Entry<SignMgr>("SignMgr"),
        Entry<SettingsMgr>("SettingsMgr"),   Entry<BoostMgr>("BoostMgr"),
        Entry<OfflineMgr>("OfflineMgr"),     Entry<ADMgr>("ADMgr"),
        Entry<RateMgr>("RateMgr"),           Entry<WorldMgr>("WorldMgr"),
        Entry<CurrencyMgr>("CurrencyMgr"),   Entry<MissionMgr>("MissionMgr"),
        Entry<WorldViewMgr>("WorldViewMgr"), Entry<WorkerMgr>("WorkerMgr"),
        Entry<CustomerMgr>("CustomerMgr"),   Entry<PlayerMgr>("PlayerMgr"),
        Entry<CameraMgr>("CameraMgr"),
    };
    // The first-run guide starts between the ad timers and the rate manager, before the worlds and the
    // camera, which ask it whether it runs.
    const auto rate = std::find_if(hooks.managers.begin(), hooks.managers.end(),
                                   [](const LaunchHooks::Manager& m) { return m.name == "RateMgr"; });
    hooks.managers.insert(rate, Entry<GuideMgr>("GuideMgr"));
    hooks.ticks = {
        [](float deltaTime) { BoostMgr::Instance().Update(deltaTime); },
        [](float /*deltaTime*/) { CameraMgr::Instance().Update(); },
        [](float deltaTime) { WorldMgr::Instance().Update(deltaTime); },
        [](float deltaTime) { CustomerMgr::Instance().Update(deltaTime); },
        [](float deltaTime) { ADMgr::Instance().Update(deltaTime); },
    };
    hooks.offlinePause = [](bool paused) { OfflineMgr::Instance().OnPause(paused); };
}

void GameStartup::AddSaveNotice(Engine& engine) {
    // Over every window, on the interface's top layer, so the player sees it whatever is open.
    Transform* layer = nullptr;
    for (Transform* root : engine.GetScene().Roots())
        if (root->gameObject().Name() == "UIRoot") layer = root->Find("SystemPanel");
    TemplatePtr notice = engine.Assets().LoadTemplate(SaveNotice::kTemplate);
    if (!layer || !notice) {
        Log::Error(
            "GameStartup: no place for the save banner (UIRoot/SystemPanel or its template is missing); "
            "a failing save will only be logged");
        return;
    }
    engine.GetScene().Instantiate(*notice, layer);
}

bool GameStartup::LoadFirstScene(Engine& engine, AdProvider ads) {
    const bool loaded = engine.LoadScene(kFirstScene);
    AddSaveNotice(engine);
    // The facade's object outlives scene loads, so it is made once the first scene is in place.
    AdManager::Setup(ads);
    return loaded;
}

}  // namespace fry
