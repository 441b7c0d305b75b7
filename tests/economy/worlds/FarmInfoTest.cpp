// Tests of the chicken pen's counter.
#include "economy/worlds/FarmInfo.h"

#include <gtest/gtest.h>

#include "EconomyTest.h"

namespace fry {
namespace {

class FarmInfoTest : public EconomyTest {
protected:
    // Runs frames of the given length; returns how often the pen was told to show its chickens again.
    int Run(FarmInfo& farm, int frames, float delta) {
        int shown = 0;
        farm.addChickenAction = [&] { ++shown; };
        for (int i = 0; i < frames; ++i) {
            Frame(delta);
            farm.Update(engine.Time().DeltaTime());
        }
        return shown;
    }
};

TEST_F(FarmInfoTest, AFullPenAddsNothing) {
    FarmInfo farm(1);
    EXPECT_EQ(farm.curCount, 9);
    EXPECT_EQ(Run(farm, 10, 1.f), 0);
    EXPECT_EQ(farm.countTimer, 0.f);
}

TEST_F(FarmInfoTest, CaughtChickensComeBackOneEveryThreeSeconds) {
    FarmInfo farm(1);
    farm.AddCount(false);
    farm.AddCount(false);
    EXPECT_EQ(farm.curCount, 7);
    EXPECT_EQ(Run(farm, 2, 1.f), 0);
    EXPECT_EQ(Run(farm, 1, 1.f), 1);
    EXPECT_EQ(farm.curCount, 8);
    EXPECT_EQ(farm.countTimer, 0.f);
    EXPECT_EQ(Run(farm, 3, 1.f), 1);
    EXPECT_EQ(farm.curCount, 9);
    EXPECT_EQ(Run(farm, 6, 1.f), 0);
}

TEST_F(FarmInfoTest, LeavingTheWorldFillsThePenAgain) {
    FarmInfo farm(2);
    farm.AddCount(false);
    farm.AddCount(true);
    farm.AddCount(false);
    farm.Clear();
    EXPECT_EQ(farm.curCount, 9);
}

}  // namespace
}  // namespace fry
