// Scene changes with the Loading state in between.
#include "framework/launch/LoadSceneMgr.h"

#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/launch/CoDelegator.h"
#include "framework/launch/GameStateMgr.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace fry {

// Changes scenes by switching to Loading, loading the scene and then switching to the state asked
// for. The synchronous path does all of this before it returns. The other one hands the load to a
// routine on CoDelegator, which sends the progress frame by frame and switches the state itself at
// the end.
void LoadSceneMgr::LoadScene(const std::string& sceneName, GameState nextState, bool syn) {
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    if (syn)
        LoadSceneSyn(sceneName, nextState);
    else
        LoadSceneAsyn(sceneName, nextState);
}

void LoadSceneMgr::LoadSceneSyn(const std::string& sceneName, GameState nextState) {
    if (Engine* engine = Engine::Current()) engine->LoadScene(sceneName);
    GameStateMgr::Instance().SwitchState(nextState);
}

void LoadSceneMgr::LoadSceneAsyn(const std::string& sceneName, GameState nextState) {
    CoDelegator::StartRoutine(LoadRoutine(sceneName, nextState));
}

// Takes the name by value, as the routine can outlive the caller's string.
Routine LoadSceneMgr::LoadRoutine(std::string sceneName, GameState nextState) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("LoadSceneMgr: no engine to load " + sceneName);
        co_return;
    }
    auto op = engine->LoadSceneAsync(sceneName);
    // Readings of 0.4, 0.9 and 1 send two messages, as 1 ends the loop first.
    while (op->progress < 1.f) {
        Send::SendMsg(LoadingProgressMsg{op->progress});
        co_await NextFrame();
    }
    GameStateMgr::Instance().SwitchState(nextState);
}

}  // namespace fry
