// Tests of the rule that keeps a world panel readable at the screen's sides: slid in while its middle is on
// screen, hidden once it is off, left alone when it is wider than the screen.
#include <gtest/gtest.h>

#include "ui/panels/ScreenEdgeFit.h"

namespace fry {
namespace {

TEST(ScreenEdgeFitTest, APanelCutAtASideSlidesInUntilItsMiddleLeaves) {
    struct Case {
        const char* what;
        float left, right;  // the panel's rectangle across a 540 px screen
        float slide;
        bool hidden;
    };
    const Case cases[] = {
        {"wholly on screen", 100, 260, 0, false},
        {"touching both edges exactly", 0, 540, 0, false},
        {"cut at the left", -40, 120, 40, false},
        {"cut at the right", 460, 600, -60, false},
        {"middle just on screen at the left", -79, 80, 79, false},
        {"middle off the left edge", -90, 70, 0, true},
        {"middle off the right edge", 480, 640, 0, true},
        {"far off screen", -900, -700, 0, true},
        {"wider than the screen: as it is", -50, 600, 0, false},
        {"no width (not laid out yet)", 300, 300, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenEdgeFit::Fit fit =
            ScreenEdgeFit::FitOnScreen(UIRect{{c.left, 400}, {c.right, 470}}, 540.f);
        EXPECT_FLOAT_EQ(fit.slide, c.slide);
        EXPECT_EQ(fit.hidden, c.hidden);
    }
}

}  // namespace
}  // namespace fry
