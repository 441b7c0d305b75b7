// The network that never has an advertisement: every caller meets the "not ready" path.
#pragma once

#include "platform/core/Log.h"
#include "sdk/RewardedAdProvider.h"

namespace fry {

class NoAdProvider : public RewardedAdProvider {
public:
    bool IsRewardedAdReady() const override { return false; }
    // The facade asks only when ready, so this is a caller's slip: nothing is shown.
    void ShowRewardedAd(const std::string& placement) override {
        Log::Warning("NoAdProvider: no advertisement to show for " + placement);
    }
};

}  // namespace fry
