// The pacing of the flying reward.
#include "economy/boosts/BoostMgr.h"

#include "framework/core/Send.h"

namespace fry {

void BoostMgr::Init() {
    InitMsg();
}

void BoostMgr::InitMsg() {
    m_subscriptions.Add(SendType::HideFlyReward, this, &BoostMgr::OnHideFlyReward);
    m_subscriptions.Add(SendType::SaveGame, this, &BoostMgr::OnSaveGame);
}

void BoostMgr::ClearMsg() {
    m_subscriptions.Clear();
}

void BoostMgr::Clear() {
    ClearMsg();
}

void BoostMgr::Update(float deltaTime) {
    UpdateFlyTime(deltaTime);
}

void BoostMgr::UpdateFlyTime(float deltaTime) {
    if (IsShowFly) return;
    curShowFlyTime += deltaTime;
    if (curShowFlyTime >= MAX_SHOW_FLY_TIME) {
        // Set before the message, so a listener that answers at once with HideFlyReward leaves the
        // flag cleared. Set afterwards, it would stay true and stop the count.
        IsShowFly = true;
        // The excess is dropped: 59.99 s plus a 0.02 s frame starts again from 0, not 0.01.
        curShowFlyTime = 0.f;
        Send::SendMsg(SendType::ShowFlyReward);
    }
}

void BoostMgr::OnHideFlyReward() {
    IsShowFly = false;
}

void BoostMgr::OnSaveGame() {}

}  // namespace fry
