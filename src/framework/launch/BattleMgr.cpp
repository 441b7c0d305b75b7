// The battle state.
#include "framework/launch/BattleMgr.h"

#include "framework/core/Send.h"
#include "framework/launch/LaunchHooks.h"

namespace fry {

// Marks the battle as running before StartBattle goes out, so handlers of that message already
// read Game.
void BattleMgr::StartBattle() {
    state = BattleState::Game;
    LaunchHooks::Instance().OfflinePause(false);
    Send::SendMsg(SendType::StartBattle);
}

}  // namespace fry
