// The advertisement timers.
#include "economy/boosts/ADMgr.h"

#include "economy/boosts/FlyRewardType.h"
#include "framework/core/Send.h"
#include "platform/engine/Engine.h"

namespace fry {

namespace {

// One timer's frame: count down, show, and close at 0.
void Tick(bool& open, float& timer, float fullTime, FlyRewardType type, float deltaTime) {
    if (!open) return;
    timer -= deltaTime;
    Send::SendMsg(SendType::RefreshCounter, Payload(type, timer));
    if (timer <= 0.f) {
        open = false;
        timer = fullTime;
        Send::SendMsg(SendType::EnableCounter, Payload(type, false));
    }
}

}  // namespace

void ADMgr::Init() {
    InitMsg();
}

void ADMgr::InitMsg() {
    Send::RegisterMsg(SendType::OpenBoost, {this, &ADMgr::OpenBoost});
    Send::RegisterMsg(SendType::OpenDoubleGain, {this, &ADMgr::OpenDoubleGain});
}

void ADMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::OpenBoost, {this, &ADMgr::OpenBoost});
    Send::UnregisterMsg(SendType::OpenDoubleGain, {this, &ADMgr::OpenDoubleGain});
}

void ADMgr::Clear() {
    ClearMsg();
}

void ADMgr::OpenBoost(const Payload& /*objs*/) {
    boostOpen = true;
    boostTimer = BOOST_TIME;
    Send::SendMsg(SendType::EnableCounter, Payload(FlyRewardType::Boost, true));
}

void ADMgr::OpenDoubleGain(const Payload& /*objs*/) {
    doubleOpen = true;
    doubleTimer = DOUBLE_TIME;
    Send::SendMsg(SendType::EnableCounter, Payload(FlyRewardType::DoubleGain, true));
}

void ADMgr::Update() {
    Engine* engine = Engine::Current();
    const float dt = engine ? engine->Time().DeltaTime() : 0.f;
    Tick(boostOpen, boostTimer, BOOST_TIME, FlyRewardType::Boost, dt);
    Tick(doubleOpen, doubleTimer, DOUBLE_TIME, FlyRewardType::DoubleGain, dt);
}

}  // namespace fry
