// The pacing of the flying reward: one is asked for after every minute of play without one.
#pragma once

#include "framework/core/Singleton.h"
#include "framework/core/Subscription.h"

namespace fry {

class BoostMgr : public Singleton<BoostMgr> {
public:
    static constexpr float MAX_SHOW_FLY_TIME = 60.f;

    BoostMgr() = default;

    void Init();
    // HideFlyReward restarts the count; SaveGame is heard too (nothing of the boosts is kept across runs).
    void InitMsg();
    void ClearMsg();
    void Clear();
    // Per frame, first of the start-up component's ticks.
    void Update(float deltaTime);
    // Counts play time while no flying reward is up; at 60 s asks for one (ShowFlyReward).
    void UpdateFlyTime(float deltaTime);

    // HideFlyReward: the flying reward is gone (tapped or flown off).
    void OnHideFlyReward();
    // SaveGame: the ad timers end with the run, so there is nothing to stamp.
    void OnSaveGame();

    // A flying reward has been asked for and not yet hidden.
    bool IsShowFly = false;
    // Seconds of play since the last flying reward was hidden.
    float curShowFlyTime = 0.f;

private:
    Subscriptions m_subscriptions;
};

}  // namespace fry
