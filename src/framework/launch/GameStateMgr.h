// The top-level game state: which windows are open, and the start of play.
#pragma once

#include "framework/core/Singleton.h"
#include "framework/launch/GameState.h"

namespace fry {

class GameStateMgr : public Singleton<GameStateMgr> {
public:
    GameState curState = GameState::None;
    GameState preState = GameState::None;

    void Init() {}
    // Closes the windows of every state group, then opens the new state's windows. Switching to the current
    // state is logged as a mistake and still performed.
    void SwitchState(GameState state);
};

}  // namespace fry
