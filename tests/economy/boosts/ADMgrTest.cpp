// Tests of the advertisement timers: opening, the restart rule, the countdown with its messages, the end,
// and both timers running side by side.
#include "economy/boosts/ADMgr.h"

#include <gtest/gtest.h>

#include "../../support/MsgRecorder.h"
#include "../EconomyTestBase.h"
#include "economy/EconomyMessages.h"
#include "platform/prefs/PrefStore.h"

namespace fry {
namespace {

class ADMgrTest : public test::EconomyTestBase {
protected:
    // TearDown in the base destroys the singletons, so Init runs again for every test.
    void SetUp() override { ADMgr::Instance().Init(); }

    // Frames of `step` seconds (binary fractions keep the sums exact) through the manager's tick.
    void Run(float seconds, float step = 0.5f) {
        // A frame runs as long as t is below seconds, so Run(1.f) makes two frames of 0.5, and a
        // step that does not divide the span runs past it.
        for (float t = 0.f; t < seconds; t += step) {
            engine.Time().BeginFrame(step);
            // The manager gets the engine's delta, not step itself, so the time scale reaches the
            // timers.
            ADMgr::Instance().Update(engine.Time().DeltaTime());
        }
    }

    // Which timer entry i of the recording names, whichever of the two counter messages it is.
    static FlyRewardType Type(const test::MsgRecorder& bus, size_t i) {
        if (const auto* on = bus.At<EnableCounterMsg>(i)) return on->type;
        if (const auto* left = bus.At<RefreshCounterMsg>(i)) return left->type;
        ADD_FAILURE() << "entry " << i << " is not a counter message";
        // ADD_FAILURE has already failed the test without leaving the function; this value only
        // satisfies the return type.
        return FlyRewardType::Coin;
    }

    // Bound while the fixture is constructed, after the base's engine exists; it must not be used
    // once TearDown has destroyed the managers.
    ADMgr& ads = ADMgr::Instance();
};

TEST_F(ADMgrTest, OpeningTheBoostRunsItForThreeMinutesAndTellsTheCounter) {
    test::MsgRecorder bus;
    bus.Record<EnableCounterMsg, RefreshCounterMsg>();
    EXPECT_FALSE(ads.boostOpen);
    EXPECT_FLOAT_EQ(ads.boostTimer, 0.f);
    Send::SendMsg(SendType::OpenBoost);
    EXPECT_TRUE(ads.boostOpen);
    EXPECT_FLOAT_EQ(ads.boostTimer, ADMgr::BOOST_TIME);
    EXPECT_FALSE(ads.doubleOpen);
    ASSERT_EQ(bus.Ids(), (std::vector<SendType>{SendType::EnableCounter}));
    EXPECT_EQ(Type(bus, 0), FlyRewardType::Boost);
    EXPECT_TRUE(bus.At<EnableCounterMsg>(0)->on);

    bus.Clear();
    Run(1.f);
    // Each frame subtracts first and reports afterwards: 180 - 0.5 = 179.5, then 179.
    const auto refreshes = bus.Of<RefreshCounterMsg>();
    ASSERT_EQ(refreshes.size(), 2u);
    EXPECT_EQ(refreshes[1].type, FlyRewardType::Boost);
    EXPECT_FLOAT_EQ(refreshes[0].secondsLeft, 179.5f);
    EXPECT_FLOAT_EQ(refreshes[1].secondsLeft, 179.f);
    EXPECT_EQ(bus.Count(SendType::EnableCounter), 0);
}

TEST_F(ADMgrTest, OpeningARunningTimerStartsItAgainWithoutAddingWhatWasLeft) {
    Send::SendMsg(SendType::OpenDoubleGain);
    Run(100.f);
    EXPECT_FLOAT_EQ(ads.doubleTimer, 80.f);
    test::MsgRecorder bus;
    bus.Record<EnableCounterMsg>();
    Send::SendMsg(SendType::OpenDoubleGain);
    EXPECT_FLOAT_EQ(ads.doubleTimer, ADMgr::DOUBLE_TIME);
    ASSERT_EQ(bus.Count(SendType::EnableCounter), 1);
    EXPECT_EQ(Type(bus, 0), FlyRewardType::DoubleGain);
    // 359 frames leave half a second of the new 180. Had the 80 seconds left been added, the timer
    // would still be open after the next frame.
    Run(179.5f);
    EXPECT_TRUE(ads.doubleOpen);
    Run(0.5f);
    EXPECT_FALSE(ads.doubleOpen);
}

TEST_F(ADMgrTest, TheLastFrameShowsZeroThenClosesTheTimerAndResetsIt) {
    Send::SendMsg(SendType::OpenBoost);
    // One second is left here, so the recorder made next sees just the last two frames.
    Run(179.f);
    test::MsgRecorder bus;
    bus.Record<EnableCounterMsg, RefreshCounterMsg>();
    Run(1.f);
    ASSERT_EQ(bus.Ids(), (std::vector<SendType>{SendType::RefreshCounter, SendType::RefreshCounter,
                                                SendType::EnableCounter}));
    EXPECT_FLOAT_EQ(bus.At<RefreshCounterMsg>(1)->secondsLeft, 0.f);
    EXPECT_EQ(Type(bus, 2), FlyRewardType::Boost);
    EXPECT_FALSE(bus.At<EnableCounterMsg>(2)->on);
    EXPECT_FALSE(ads.boostOpen);
    // A closed timer holds the full 180 seconds again, not zero, so boostOpen is what tells
    // whether it runs.
    EXPECT_FLOAT_EQ(ads.boostTimer, ADMgr::BOOST_TIME);
    bus.Clear();
    Run(5.f);
    EXPECT_TRUE(bus.entries.empty());
}

TEST_F(ADMgrTest, ALongFrameTakesTheTimerBelowZeroOnce) {
    Send::SendMsg(SendType::OpenBoost);
    Run(179.5f);
    test::MsgRecorder bus;
    bus.Record<RefreshCounterMsg>();
    // A single frame of two seconds meets a timer at 0.5. The result is reported unclamped, 0.5 -
    // 2 = -1.5, and the same frame closes the timer.
    Run(2.f, 2.f);
    ASSERT_EQ(bus.Count(SendType::RefreshCounter), 1);
    EXPECT_FLOAT_EQ(bus.At<RefreshCounterMsg>(0)->secondsLeft, -1.5f);
    EXPECT_FALSE(ads.boostOpen);
}

TEST_F(ADMgrTest, BothTimersRunSideBySideBoostFirst) {
    Send::SendMsg(SendType::OpenBoost);
    // The boost has 120 seconds left when the double gain starts at 180, so their ends lie 60
    // seconds apart.
    Run(60.f);
    Send::SendMsg(SendType::OpenDoubleGain);
    test::MsgRecorder bus;
    bus.Record<RefreshCounterMsg, EnableCounterMsg>();
    Run(0.5f);
    ASSERT_EQ(bus.Ids(), (std::vector<SendType>{SendType::RefreshCounter, SendType::RefreshCounter}));
    EXPECT_EQ(Type(bus, 0), FlyRewardType::Boost);
    EXPECT_FLOAT_EQ(bus.At<RefreshCounterMsg>(0)->secondsLeft, 119.5f);
    EXPECT_EQ(Type(bus, 1), FlyRewardType::DoubleGain);
    EXPECT_FLOAT_EQ(bus.At<RefreshCounterMsg>(1)->secondsLeft, 179.5f);
    // Takes the boost from 119.5 to zero and the double gain from 179.5 to 60.
    Run(119.5f);
    EXPECT_FALSE(ads.boostOpen);
    EXPECT_TRUE(ads.doubleOpen);
    EXPECT_FLOAT_EQ(ads.doubleTimer, 60.f);
    Run(60.f);
    EXPECT_FALSE(ads.doubleOpen);
    // Both are closing messages, since the recorder was made after the two timers opened.
    EXPECT_EQ(bus.Count(SendType::EnableCounter), 2);
}

TEST_F(ADMgrTest, TimersStandStillWhileGameTimeDoesAndAfterClearNothingOpensThem) {
    Send::SendMsg(SendType::OpenBoost);
    // With a scale of zero the 60 frames below carry a delta of zero, so the open boost keeps its
    // 180 seconds.
    engine.Time().SetTimeScale(0.f);
    Run(30.f);
    EXPECT_FLOAT_EQ(ads.boostTimer, ADMgr::BOOST_TIME);
    ads.Clear();
    Send::SendMsg(SendType::OpenDoubleGain);
    EXPECT_FALSE(ads.doubleOpen);
    // Opening and ticking the boost and clearing the manager left no key in the preferences.
    EXPECT_TRUE(engine.Prefs().Keys().empty());
}

}  // namespace
}  // namespace fry
