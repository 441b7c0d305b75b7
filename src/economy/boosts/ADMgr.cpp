// The advertisement timers.
#include "economy/boosts/ADMgr.h"

#include "economy/EconomyMessages.h"
#include "economy/boosts/FlyRewardType.h"
#include "framework/core/Send.h"

namespace fry {

namespace {

// One timer's frame: count down, show, and close at 0.
void Tick(bool& open, float& timer, float fullTime, FlyRewardType type, float deltaTime) {
    if (!open) return;
    // The closing frame still sends RefreshCounter, with zero or a negative value: 0.01 s left and
    // a 0.016 s frame send -0.006, then EnableCounter false.
    timer -= deltaTime;
    Send::SendMsg(RefreshCounterMsg{type, timer});
    if (timer <= 0.f) {
        // The timer is closed and refilled before the message goes out, so a listener that opens
        // it again in answer is not undone here.
        open = false;
        timer = fullTime;
        Send::SendMsg(EnableCounterMsg{type, false});
    }
}

}  // namespace

void ADMgr::Init() {
    InitMsg();
}

void ADMgr::InitMsg() {
    m_subscriptions.Add(SendType::OpenBoost, this, &ADMgr::OpenBoost);
    m_subscriptions.Add(SendType::OpenDoubleGain, this, &ADMgr::OpenDoubleGain);
}

void ADMgr::ClearMsg() {
    m_subscriptions.Clear();
}

void ADMgr::Clear() {
    ClearMsg();
}

void ADMgr::OpenBoost() {
    boostOpen = true;
    // The timer field starts at 0, so without this the first Tick would close the boost at once.
    // An assignment, not an addition: opening twice never stacks time.
    boostTimer = BOOST_TIME;
    Send::SendMsg(EnableCounterMsg{FlyRewardType::Boost, true});
}

void ADMgr::OpenDoubleGain() {
    doubleOpen = true;
    doubleTimer = DOUBLE_TIME;
    Send::SendMsg(EnableCounterMsg{FlyRewardType::DoubleGain, true});
}

void ADMgr::Update(float deltaTime) {
    Tick(boostOpen, boostTimer, BOOST_TIME, FlyRewardType::Boost, deltaTime);
    Tick(doubleOpen, doubleTimer, DOUBLE_TIME, FlyRewardType::DoubleGain, deltaTime);
}

}  // namespace fry
