// The player-control flag.
#include "framework/launch/PlayerMgr.h"

#include "framework/core/Send.h"

namespace fry {

void PlayerMgr::InitMsg() {
    Send::RegisterMsg(SendType::StartBattle, {this, &PlayerMgr::StartBattle});
}
void PlayerMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::StartBattle, {this, &PlayerMgr::StartBattle});
}
void PlayerMgr::StartBattle(const Payload&) {
    canCtrl = true;
}

}  // namespace fry
