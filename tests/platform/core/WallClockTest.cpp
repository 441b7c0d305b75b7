// Tests of the injectable wall clock: fixed time, advancing, and following the system clock.
#include "platform/core/WallClock.h"

#include <gtest/gtest.h>

namespace fry {
namespace {

TEST(WallClockFixed, StaysPutUntilAdvanced) {
    WallClock clock;
    clock.SetFixed(1'700'000'000'123);
    EXPECT_TRUE(clock.IsFixed());
    EXPECT_EQ(clock.UtcMillis(), 1'700'000'000'123);
    // Seconds drop the 123 ms remainder.
    EXPECT_EQ(clock.UtcSeconds(), 1'700'000'000);
    EXPECT_EQ(clock.UtcMillis(), 1'700'000'000'123);  // reading does not move it

    // One hour forward, then two hours back, which ends one hour before the start: negative steps
    // are allowed.
    clock.Advance(3'600'000);
    EXPECT_EQ(clock.UtcMillis(), 1'700'003'600'123);
    clock.Advance(-7'200'000);
    EXPECT_EQ(clock.UtcMillis(), 1'699'996'400'123);
}

TEST(WallClockFixed, SettingAgainReplacesTheTime) {
    WallClock clock;
    clock.SetFixed(5000);
    clock.Advance(1000);
    clock.SetFixed(2000);
    // The result is 2000 and not 3000, so the earlier Advance does not carry over to a newly fixed
    // time.
    EXPECT_EQ(clock.UtcMillis(), 2000);
}

TEST(WallClockSystem, FollowsTheSystemClockByDefault) {
    WallClock clock;
    EXPECT_FALSE(clock.IsFixed());
    // Reading the system clock before and after brackets the value without a tolerance, provided
    // the system clock is not set back in between.
    const int64_t before = WallClock::SystemUtcMillis();
    const int64_t now = clock.UtcMillis();
    const int64_t after = WallClock::SystemUtcMillis();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    EXPECT_GT(before, 1'600'000'000'000);  // milliseconds since 1970, not seconds
}

TEST(WallClockSystem, AdvanceShiftsTheSystemClockAndTheShiftOutlivesAFixedSpell) {
    WallClock clock;
    const int64_t day = 86'400'000;
    // The clock is not fixed here, so the day goes into an offset that is added to each system
    // reading.
    clock.Advance(day);
    int64_t before = WallClock::SystemUtcMillis();
    int64_t now = clock.UtcMillis();
    int64_t after = WallClock::SystemUtcMillis();
    EXPECT_GE(now, before + day);
    EXPECT_LE(now, after + day);

    clock.SetFixed(42);
    EXPECT_EQ(clock.UtcMillis(), 42);
    clock.Advance(8);  // moves the fixed time, not the offset
    EXPECT_EQ(clock.UtcMillis(), 50);

    // Dropping the fixed time brings back the system clock with its one-day offset. Neither the 42
    // nor the 8 added to it leaves a trace, or the upper bound below could be missed by those 8
    // ms.
    clock.SetSystem();
    EXPECT_FALSE(clock.IsFixed());
    before = WallClock::SystemUtcMillis();
    now = clock.UtcMillis();
    after = WallClock::SystemUtcMillis();
    EXPECT_GE(now, before + day);
    EXPECT_LE(now, after + day);
}

}  // namespace
}  // namespace fry
