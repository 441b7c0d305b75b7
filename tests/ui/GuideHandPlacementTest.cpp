// Tests of where the guide's hand stands against its target: below it when there is room, turned over above
// it at the screen's bottom, and kept on screen sideways without leaving the target.
#include <gtest/gtest.h>

#include "ui/guide/GuideHandPlacement.h"

namespace fry {
namespace {

TEST(GuideHandPlacementTest, TheHandStandsWhereItFitsAndStaysOverTheTarget) {
    const Vec2 screen(540.f, 960.f);
    const Vec2 hand(72.f, 92.f);  // the hand at 540 px wide; with its bob it needs 115 px
    struct Case {
        const char* what;
        UIRect target;
        bool fromAbove;
        Vec2 tip;
    };
    const Case cases[] = {
        {"mid-screen: below, at the middle of the bottom edge", {{200, 500}, {340, 560}}, false, {270, 500}},
        {"just enough room below", {{200, 115}, {340, 175}}, false, {270, 115}},
        {"on the screen's bottom: above, at the top edge", {{12, 10}, {177, 125}}, true, {94.5f, 125}},
        {"too little room either way: the roomier side", {{0, 300}, {540, 700}}, false, {270, 300}},
        {"at the right edge: moved left to keep the hand on screen",
         {{480, 500}, {540, 560}},
         false,
         {540 - 72 * 0.62f, 500}},
        {"at the left edge: moved right", {{0, 500}, {40, 560}}, false, {72 * 0.38f, 500}},
        {"turned over at the left edge: the longer side is now left",
         {{0, 5}, {60, 40}},
         true,
         {72 * 0.62f, 40}},
        {"a narrow target keeps the fingertip on it", {{530, 500}, {536, 560}}, false, {530, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GuideHandPose pose = GuideHandPlacement::Place(c.target, screen, hand);
        EXPECT_EQ(pose.fromAbove, c.fromAbove);
        EXPECT_NEAR(pose.tip.x, c.tip.x, 1e-3f);
        EXPECT_NEAR(pose.tip.y, c.tip.y, 1e-3f);
    }
}

}  // namespace
}  // namespace fry
