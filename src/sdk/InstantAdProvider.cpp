// The instant network.
#include "sdk/InstantAdProvider.h"

#include "sdk/IRewardedAdListener.h"

namespace fry {

// ShowRewardedAd only raises a flag; the next Update lowers it and reports the reward, then the
// close.
void InstantAdProvider::ShowRewardedAd(const std::string& /*placement*/) {
    m_showing = true;
}

void InstantAdProvider::Update(float /*unscaledDelta*/) {
    if (!m_showing) return;
    // Lowered first, so the listener already finds the network ready.
    m_showing = false;
    if (IRewardedAdListener* listener = Listener()) {
        listener->OnRewardedAdReward();
        listener->OnRewardedAdClosed();
    }
}

}  // namespace fry
