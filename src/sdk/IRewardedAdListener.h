// What a rewarded-advertisement network tells the facade about the one advertisement it is showing.
#pragma once

namespace fry {

// Networks report on the main thread, from their Update or from a steering call, never from inside the
// ShowRewardedAd call itself.
class IRewardedAdListener {
public:
    virtual ~IRewardedAdListener() = default;
    // The player watched long enough to earn the reward.
    virtual void OnRewardedAdReward() = 0;
    // The advertisement could not be shown; no reward and no close follow.
    virtual void OnRewardedAdFailedToShow() = 0;
    // The advertisement left the screen (after its reward, or when skipped).
    virtual void OnRewardedAdClosed() = 0;
};

}  // namespace fry
