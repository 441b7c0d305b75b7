// The top-level game state.
#include "framework/launch/GameStateMgr.h"

#include "framework/launch/BattleMgr.h"
#include "framework/window/WindowMgr.h"
#include "platform/core/Log.h"

namespace fry {

// Moves the game between its top-level states by recording the change, closing the window groups
// and opening the new state's windows. Both fields are set before any window is touched, so code
// run by those windows reads the new state.
void GameStateMgr::SwitchState(GameState state) {
    if (curState == state) Log::Error("The Same State, Please Check Code");
    // Main to Main leaves Main in both fields.
    preState = curState;
    curState = state;
    WindowMgr& windows = WindowMgr::Instance();
    for (int group = 0; group < kGameStateCount; ++group)
        windows.CloseGroupWindow(group);
    switch (state) {
        case GameState::None:
            break;
        case GameState::Loading:
            windows.OpenWindow("LoadingWindow");
            break;
        case GameState::Main:
            windows.OpenWindow("MainWindow");
            break;
        case GameState::Battle:
            windows.OpenWindow("BattleWindow");
            windows.OpenWindow("TopDataWindow");
            // Comes last, so StartBattle goes out after both windows were asked for.
            BattleMgr::Instance().StartBattle();
            break;
        case GameState::GameOver:
            windows.OpenWindow("GameOverWindow");
            break;
        default:
            Log::Error("Undefined:" + EnumName(state));
            break;
    }
}

}  // namespace fry
