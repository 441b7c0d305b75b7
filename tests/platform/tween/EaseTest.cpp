// Tests of the easing curves at known points, their exact ends and clamping.
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace fry {
namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    std::array<float, 5> values;  // at t = 0, 0.25, 0.5, 0.75, 1
};

class EaseTableTest : public ::testing::TestWithParam<EaseCase> {};

// The tolerance of 1e-5 covers the table's six-decimal values. The exact ends are left to the next
// test.
TEST_P(EaseTableTest, MatchesTheCurveAtQuarterPoints) {
    const EaseCase& c = GetParam();
    const std::array<float, 5> t = {0.f, 0.25f, 0.5f, 0.75f, 1.f};
    for (size_t i = 0; i < t.size(); ++i)
        EXPECT_NEAR(ApplyEase(c.ease, t[i]), c.values[i], 1e-5f) << "t=" << t[i];
}

// The comparisons are exact because a curve formula can leave a rounding residue at 0 or 1. Times
// outside the range must give the end values too: at t = 7 an unclamped cubic would run far away
// from 1.
TEST_P(EaseTableTest, EndsAreExactAndTimeOutsideIsClamped) {
    const Ease e = GetParam().ease;
    EXPECT_EQ(ApplyEase(e, 0.f), 0.f);
    EXPECT_EQ(ApplyEase(e, 1.f), 1.f);
    EXPECT_EQ(ApplyEase(e, -0.5f), 0.f);
    EXPECT_EQ(ApplyEase(e, 7.f), 1.f);
}

// The values can be worked out by hand: OutQuad at 0.25 is 1 - 0.75² = 0.4375, and OutCubic there
// is 1 - 0.75³ = 0.578125. An Out curve is its In curve turned round, so OutBack at 0.25 is 1 -
// InBack(0.75) = 1 - 0.182590 = 0.817410. InOutQuad at 0.25 is 2 * 0.25² = 0.125.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTableTest,
    ::testing::Values(EaseCase{Ease::Linear, "Linear", {0.f, 0.25f, 0.5f, 0.75f, 1.f}},
                      EaseCase{Ease::InQuad, "InQuad", {0.f, 0.0625f, 0.25f, 0.5625f, 1.f}},
                      EaseCase{Ease::OutQuad, "OutQuad", {0.f, 0.4375f, 0.75f, 0.9375f, 1.f}},
                      EaseCase{Ease::InOutQuad, "InOutQuad", {0.f, 0.125f, 0.5f, 0.875f, 1.f}},
                      EaseCase{Ease::InCubic, "InCubic", {0.f, 0.015625f, 0.125f, 0.421875f, 1.f}},
                      EaseCase{Ease::OutCubic, "OutCubic", {0.f, 0.578125f, 0.875f, 0.984375f, 1.f}},
                      // The back curves leave [0, 1] on purpose: the overshoot is their point.
                      EaseCase{Ease::OutBack, "OutBack", {0.f, 0.817410f, 1.087697f, 1.064137f, 1.f}},
                      EaseCase{Ease::InBack, "InBack", {0.f, -0.064137f, -0.087698f, 0.182590f, 1.f}},
                      EaseCase{Ease::InOutSine, "InOutSine", {0.f, 0.146447f, 0.5f, 0.853553f, 1.f}}),
    [](const ::testing::TestParamInfo<EaseCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace fry
