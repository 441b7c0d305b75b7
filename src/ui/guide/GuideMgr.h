// The first-run guide's state: whether it runs, its step, and the announcements that move the hand.
#pragma once

#include "economy/factory/IFirstRunGuide.h"
#include "framework/core/Singleton.h"
#include "framework/core/Subscription.h"

namespace fry {

// Three steps: unlock the start machine (0), unlock the first floor (1), claim a mission (2); step 3 is the
// end. The actions that complete a step send NextGuide themselves. The state is global, not per world, and
// saved under "IS_GUIDE" (bool, true) and "GUIDE_NUM" (int, 0).
class GuideMgr : public Singleton<GuideMgr>, public IFirstRunGuide {
public:
    static constexpr int maxGuide = 3;
    static constexpr const char* IS_GUIDE = "IS_GUIDE";
    static constexpr const char* GUIDE_NUM = "GUIDE_NUM";

    GuideMgr() = default;

    // Reads the saved state, hands itself to the worlds, listens to StartBattle and NextGuide.
    void Init();
    void Clear();

    bool IsGuide() const override { return m_isGuide; }
    void SetIsGuide(bool value);
    int GuideNum() const override { return m_guideNum; }
    void SetGuideNum(int value);

    // StartBattle: a running guide announces its step again (after a restart the hand comes back).
    void StartBattle();
    // NextGuide: one step on; the last one ends the guide before it is announced.
    void NextGuide();
    // SetGuide for a running step (0 to 2); SetGuide then FinishGuide at the end (3); nothing otherwise.
    void CheckGuide() const;

private:
    Subscriptions m_subscriptions;
    bool m_isGuide = true;
    int m_guideNum = 0;
};

}  // namespace fry
