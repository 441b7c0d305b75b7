// The network for automated runs: always loaded, and every showing pays on the next frame without a panel.
#pragma once

#include "sdk/RewardedAdProvider.h"

namespace fry {

class InstantAdProvider : public RewardedAdProvider {
public:
    bool IsRewardedAdReady() const override { return !m_showing; }
    void ShowRewardedAd(const std::string& placement) override;
    // Reports the reward and the close of the showing asked for since the last frame.
    void Update(float unscaledDelta) override;

private:
    bool m_showing = false;
};

}  // namespace fry
