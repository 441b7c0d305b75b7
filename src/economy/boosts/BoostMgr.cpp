// The pacing of the flying reward.
#include "economy/boosts/BoostMgr.h"

#include "framework/core/Send.h"
#include "platform/engine/Engine.h"

namespace fry {

void BoostMgr::Init() {
    InitMsg();
}

void BoostMgr::InitMsg() {
    Send::RegisterMsg(SendType::HideFlyReward, {this, &BoostMgr::OnHideFlyReward});
    Send::RegisterMsg(SendType::SaveGame, {this, &BoostMgr::OnSaveGame});
}

void BoostMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::HideFlyReward, {this, &BoostMgr::OnHideFlyReward});
    Send::UnregisterMsg(SendType::SaveGame, {this, &BoostMgr::OnSaveGame});
}

void BoostMgr::Clear() {
    ClearMsg();
}

void BoostMgr::Update() {
    UpdateFlyTime();
}

void BoostMgr::UpdateFlyTime() {
    if (IsShowFly) return;
    Engine* engine = Engine::Current();
    curShowFlyTime += engine ? engine->Time().DeltaTime() : 0.f;
    if (curShowFlyTime >= MAX_SHOW_FLY_TIME) {
        IsShowFly = true;
        curShowFlyTime = 0.f;
        Send::SendMsg(SendType::ShowFlyReward);
    }
}

void BoostMgr::OnHideFlyReward(const Payload& /*objs*/) {
    IsShowFly = false;
}

void BoostMgr::OnSaveGame(const Payload& /*objs*/) {}

}  // namespace fry
