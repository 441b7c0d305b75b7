// The player-control flag.
#include "framework/launch/PlayerMgr.h"

#include "framework/core/Send.h"

namespace fry {

// Raises canCtrl when StartBattle arrives, between InitMsg and ClearMsg; ClearMsg leaves the flag
// as it is.
void PlayerMgr::InitMsg() {
    m_subscriptions.Add(SendType::StartBattle, this, &PlayerMgr::StartBattle);
}
void PlayerMgr::ClearMsg() {
    m_subscriptions.Clear();
}
void PlayerMgr::StartBattle() {
    canCtrl = true;
}

}  // namespace fry
