// The two advertisement timers: the boost (faster production) and double gain, three minutes each.
#pragma once

#include "framework/core/Singleton.h"
#include "framework/core/Subscription.h"

namespace fry {

// Opened by OpenBoost and OpenDoubleGain after a watched advertisement; they count down with the game's frame
// time, so they stop while the application is paused, and are not saved: both end when the game quits.
class ADMgr : public Singleton<ADMgr> {
public:
    static constexpr float BOOST_TIME = 180.f;
    static constexpr float DOUBLE_TIME = 180.f;

    ADMgr() = default;

    void Init();
    void InitMsg();
    void ClearMsg();
    void Clear();
    // Per frame, last of the start-up component's ticks: each running timer counts down, sends
    // RefreshCounter, and closes (EnableCounter false) once it reaches 0.
    void Update(float deltaTime);

    // Starts (or restarts at 180 s, dropping what was left) the boost; EnableCounter [Boost, true].
    void OpenBoost();
    // The same for double gain; EnableCounter [DoubleGain, true].
    void OpenDoubleGain();

    bool boostOpen = false;
    // Seconds of boost left while it runs; 180 again once it has ended.
    float boostTimer = 0.f;
    bool doubleOpen = false;
    float doubleTimer = 0.f;

private:
    Subscriptions m_subscriptions;
};

}  // namespace fry
