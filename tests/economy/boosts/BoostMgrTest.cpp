// Tests of the flying-reward pacing: one request per minute of play, held until the reward is hidden.
#include "economy/boosts/BoostMgr.h"

#include <gtest/gtest.h>

#include "../../support/MsgRecorder.h"
#include "../EconomyTestBase.h"
#include "platform/prefs/PrefStore.h"

namespace fry {
namespace {

// Drives BoostMgr's flying-reward timer with hand-made frames and watches the bus for its
// requests. Run begins an engine frame and passes the resulting delta to Update, so the engine's
// time scale reaches the timer. SetUp calls Init before each test, and the manager's public fields
// are read directly.
class BoostMgrTest : public test::EconomyTestBase {
protected:
    void SetUp() override { BoostMgr::Instance().Init(); }

    void Run(float seconds, float step = 0.25f) {
        // A step of 0.25 is exact in binary, so rounding cannot add or lose a frame: 59.75 s is
        // 239 frames, and the 240th completes the minute.
        for (float t = 0.f; t < seconds; t += step) {
            engine.Time().BeginFrame(step);
            BoostMgr::Instance().Update(engine.Time().DeltaTime());
        }
    }

    BoostMgr& boost = BoostMgr::Instance();
};

TEST_F(BoostMgrTest, AFlyingRewardIsAskedForAfterAMinuteOfPlayAndNotAgainUntilHidden) {
    test::MsgRecorder bus{SendType::ShowFlyReward};
    Run(59.75f);
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 0);
    EXPECT_FALSE(boost.IsShowFly);
    Run(0.25f);
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 1);
    EXPECT_TRUE(boost.IsShowFly);
    EXPECT_FLOAT_EQ(boost.curShowFlyTime, 0.f);
    Run(300.f);
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 1);
    EXPECT_FLOAT_EQ(boost.curShowFlyTime, 0.f);

    Send::SendMsg(SendType::HideFlyReward);
    EXPECT_FALSE(boost.IsShowFly);
    Run(59.75f);
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 1);
    Run(0.25f);
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 2);
}

TEST_F(BoostMgrTest, PausedGameTimeDoesNotCount) {
    engine.Time().SetTimeScale(0.f);
    Run(120.f);
    EXPECT_FLOAT_EQ(boost.curShowFlyTime, 0.f);
    EXPECT_FALSE(boost.IsShowFly);
}

TEST_F(BoostMgrTest, SavingTheGameKeepsNothingAndClearStopsListening) {
    Run(10.f);
    Send::SendMsg(SendType::SaveGame);
    EXPECT_TRUE(engine.Prefs().Keys().empty());
    EXPECT_FLOAT_EQ(boost.curShowFlyTime, 10.f);
    Run(50.f);
    ASSERT_TRUE(boost.IsShowFly);
    // After Clear the hide message no longer reaches the manager, so the flag raised by 10 + 50
    // seconds of play stays up.
    boost.Clear();
    Send::SendMsg(SendType::HideFlyReward);
    EXPECT_TRUE(boost.IsShowFly);
}

}  // namespace
}  // namespace fry
