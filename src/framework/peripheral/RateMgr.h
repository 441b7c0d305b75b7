// The rating prompt: asked for once, when a floor first reaches a good level (kept under "RateShown").
#pragma once

#include "framework/core/Messages.h"
#include "framework/core/Singleton.h"
#include "framework/core/Subscription.h"

namespace fry {

class RateMgr : public Singleton<RateMgr> {
public:
    static constexpr const char* RATE_SHOWN = "RateShown";
    // A player who has levelled a floor this far likes the game enough to be asked.
    static constexpr int kRateLevel = 10;

    void Init();
    void InitMsg();
    void Clear() { ClearMsg(); }
    void ClearMsg();
    void OnShowRate(const ShowRateMsg& msg);
    bool Shown() const { return m_shown; }

private:
    bool m_shown = false;
    Subscriptions m_subscriptions;
};

}  // namespace fry
