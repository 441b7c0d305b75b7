// Tests of the frame time: scaling, accumulation, frame count and rejected inputs.
#include "platform/core/GameTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace fry {
namespace {

TEST(GameTimeScale, ScalesDeltaAndGameTimeButNotUnscaledTime) {
    GameTime t;
    t.BeginFrame(0.1f);
    t.SetTimeScale(0.5f);
    t.BeginFrame(0.2f);
    EXPECT_FLOAT_EQ(t.DeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(t.UnscaledDeltaTime(), 0.2f);
    // The first frame ran at scale 1 and the second at 0.5, so game time is 0.1 + 0.2 * 0.5 = 0.2,
    // while unscaled time is 0.1 + 0.2 = 0.3. A new scale does not touch time already counted.
    EXPECT_NEAR(t.Time(), 0.2, 1e-6);
    EXPECT_NEAR(t.UnscaledTime(), 0.3, 1e-6);
    EXPECT_EQ(t.FrameCount(), 2);
}

TEST(GameTimeScale, ZeroScalePausesGameTimeOnly) {
    GameTime t;
    t.SetTimeScale(0.f);
    t.BeginFrame(0.5f);
    EXPECT_EQ(t.DeltaTime(), 0.f);
    EXPECT_EQ(t.Time(), 0.0);
    EXPECT_FLOAT_EQ(t.UnscaledDeltaTime(), 0.5f);
    EXPECT_EQ(t.FrameCount(), 1);
}

TEST(GameTimeScale, NegativeOrNotANumberScaleBecomesZero) {
    // NaN compares false with everything, so a plain "less than zero" test would let it through;
    // it needs its own case.
    for (float bad : {-1.f, std::numeric_limits<float>::quiet_NaN()}) {
        GameTime t;
        t.SetTimeScale(bad);
        EXPECT_EQ(t.TimeScale(), 0.f);
        t.BeginFrame(0.25f);
        EXPECT_EQ(t.DeltaTime(), 0.f);
        EXPECT_EQ(t.Time(), 0.0);
    }
}

TEST(GameTimeFrame, NegativeOrNotANumberDeltaCountsAsZero) {
    GameTime t;
    t.BeginFrame(0.5f);
    t.BeginFrame(-0.1f);
    EXPECT_EQ(t.DeltaTime(), 0.f);
    t.BeginFrame(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(t.UnscaledDeltaTime(), 0.f);
    // Only the first frame adds time. A NaN that got into the sum would stay there for good, and a
    // negative delta would run time backwards.
    EXPECT_NEAR(t.Time(), 0.5, 1e-9);
    EXPECT_NEAR(t.UnscaledTime(), 0.5, 1e-9);
    // Frames with a rejected delta are still counted.
    EXPECT_EQ(t.FrameCount(), 3);
}

TEST(GameTimeFrame, ResetStartsOver) {
    GameTime t;
    // A scale other than the default shows that Reset restores it to 1 as well.
    t.SetTimeScale(3.f);
    t.BeginFrame(1.f);
    t.Reset();
    EXPECT_EQ(t.FrameCount(), 0);
    EXPECT_EQ(t.Time(), 0.0);
    EXPECT_EQ(t.DeltaTime(), 0.f);
    EXPECT_EQ(t.TimeScale(), 1.f);
}

}  // namespace
}  // namespace fry
