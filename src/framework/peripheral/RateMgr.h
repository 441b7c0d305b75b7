// The rating prompt: asked for once, when a floor first reaches a good level (kept under "RateShown").
#pragma once

#include "framework/core/Payload.h"
#include "framework/core/Singleton.h"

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
    // [int floor table index, int new level]
    void OnShowRate(const Payload& payload);
    bool Shown() const { return m_shown; }

private:
    bool m_shown = false;
};

}  // namespace fry
