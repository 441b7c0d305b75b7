// The start-up component of the first scene.
#include "framework/launch/Launch.h"

#include <clocale>
#include <locale>

#include "framework/assets/SoundMgr.h"
#include "framework/core/Send.h"
#include "framework/launch/CoDelegator.h"
#include "framework/launch/GameStateMgr.h"
#include "framework/launch/LaunchHooks.h"
#include "framework/refdata/RefDataMgr.h"
#include "framework/tools/Util.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"

namespace fry {

void Launch::Awake() {
    Log::Info("Fryline is starting");
    Log::Info(kVersionLine);
    // Every number the game prints or parses without naming a culture uses "." as its decimal point.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    if (Engine* engine = Engine::Current()) {
        engine->SetKeepScreenOn(true);
        engine->SetVSyncCount(0);
    }
    Util::AddMissingComponent<CoDelegator>(this);
    Util::AddMissingComponent<SoundMgr>(this);
    gameObject().SetPersistent(true);
}

void Launch::InitClient() {
    RefDataMgr::Instance().InitBasic();
    InitLogic();
}

void Launch::InitLogic() {
    // No guard: a manager whose Init fails stops the rest, as a broken start-up must be seen at once.
    for (const auto& manager : LaunchHooks::Instance().managers)
        if (manager.init) manager.init();
    GameStateMgr::Instance().SwitchState(GameState::Battle);
}

void Launch::Update() {
    // The models take the frame time from here rather than reading a global engine.
    const float deltaTime = scene().GetEngine() ? scene().GetEngine()->Time().DeltaTime() : 0.f;
    for (const auto& tick : LaunchHooks::Instance().ticks)
        if (tick) tick(deltaTime);
}

void Launch::SaveData() {
    Send::SendMsg(SendType::SaveGame);
}

void Launch::OnApplicationFocus(bool focus) {
    LaunchHooks::Instance().OfflinePause(!focus);
    if (!focus) SaveData();
}

void Launch::OnApplicationQuit() {
    LaunchHooks::Instance().OfflinePause(true);
    SaveData();
}

void Launch::Register(ComponentRegistry& registry) {
    registry.Register<Launch>("Launch");
}

}  // namespace fry
