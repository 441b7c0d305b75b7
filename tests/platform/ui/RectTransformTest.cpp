// Tests of interface layout: anchors, pivot and size in the parent's rectangle; the screen canvas's scaling;
// keeping the transform and the anchored position in step.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/RectTransform.h"

namespace fry {
namespace {

// Checks layout first as bare arithmetic and then on live canvases. A table of cases goes straight
// into RectTransform::Compute, with no scene, and states where the pivot and the rectangle around
// it must land. The later tests build canvases with the shared fixture, run a layout pass and read
// the outcome back as screen rectangles, transform positions or anchored positions. Each change to
// a field or a transform is followed by another pass before its results are checked.
struct PlacementCase {
    const char* name;
    UIRect parent;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // Where the pivot lands, in the same coordinates as the parent rectangle.
    Vec2 localPosition;
    // Measured from the element's own pivot, not from the parent: min is -pivot * size and max is
    // (1 - pivot) * size. A pivot of {1, 0} with a size of 20 x 10 gives {-20, 0} to {0, 10}.
    UIRect rect;
};

class RectPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(RectPlacementTest, PlacesPivotAndRectangle) {
    const PlacementCase& c = GetParam();
    // The expected numbers follow two rules. Size is the anchor span times the parent's size, plus
    // sizeDelta. The pivot sits at its own fraction of the way between the two anchors, then moves
    // by anchoredPosition.
    const auto p =
        RectTransform::Compute(c.parent, c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
    // EXPECT_FLOAT_EQ allows 4 units in the last place, which is next to nothing around 0. The
    // table keeps to whole numbers, halves and quarters, so the arithmetic comes out exact; a case
    // with thirds or tenths could need a tolerance.
    EXPECT_FLOAT_EQ(p.localPosition.x, c.localPosition.x);
    EXPECT_FLOAT_EQ(p.localPosition.y, c.localPosition.y);
    EXPECT_FLOAT_EQ(p.rect.min.x, c.rect.min.x);
    EXPECT_FLOAT_EQ(p.rect.min.y, c.rect.min.y);
    EXPECT_FLOAT_EQ(p.rect.max.x, c.rect.max.x);
    EXPECT_FLOAT_EQ(p.rect.max.y, c.rect.max.y);
}

// On both axes anchor 0 falls at -50, .5 at 0 and 1 at 50.
const UIRect kParent{{-50, -50}, {50, 50}};  // 100 x 100 around its pivot

INSTANTIATE_TEST_SUITE_P(Anchors, RectPlacementTest,
                         ::testing::Values(PlacementCase{"Centred",
                                                         kParent,
                                                         {.5f, .5f},
                                                         {.5f, .5f},
                                                         {.5f, .5f},
                                                         {0, 0},
                                                         {20, 10},
                                                         {0, 0},
                                                         {{-10, -5}, {10, 5}}},
                                           PlacementCase{"StretchFills",
                                                         kParent,
                                                         {0, 0},
                                                         {1, 1},
                                                         {.5f, .5f},
                                                         {0, 0},
                                                         {0, 0},
                                                         {0, 0},
                                                         {{-50, -50}, {50, 50}}},
                                           PlacementCase{"StretchWithMargins",
                                                         kParent,
                                                         {0, 0},
                                                         {1, 1},
                                                         {.5f, .5f},
                                                         {0, 0},
                                                         {-20, -10},
                                                         {0, 0},
                                                         {{-40, -45}, {40, 45}}},
                                           PlacementCase{"TopLeftCorner",
                                                         kParent,
                                                         {0, 1},
                                                         {0, 1},
                                                         {0, 1},
                                                         {10, -20},
                                                         {30, 40},
                                                         {-40, 30},
                                                         {{0, -40}, {30, 0}}},
                                           PlacementCase{"BottomRightCorner",
                                                         kParent,
                                                         {1, 0},
                                                         {1, 0},
                                                         {1, 0},
                                                         {-5, 5},
                                                         {10, 10},
                                                         {45, -45},
                                                         {{-10, 0}, {0, 10}}},
                                           PlacementCase{"HorizontalStripe",
                                                         kParent,
                                                         {0, .5f},
                                                         {1, .5f},
                                                         {.5f, .5f},
                                                         {0, 10},
                                                         {0, 20},
                                                         {0, 10},
                                                         {{-50, -10}, {50, 10}}},
                                           PlacementCase{"OffCentreParentAndPivot",
                                                         UIRect{{0, 0}, {200, 100}},
                                                         {.25f, .5f},
                                                         {.75f, .5f},
                                                         {0, 0},
                                                         {0, 0},
                                                         {0, 10},
                                                         {50, 50},
                                                         {{0, 0}, {100, 10}}},
                                           PlacementCase{"PivotOffsetsRectangle",
                                                         kParent,
                                                         {.5f, .5f},
                                                         {.5f, .5f},
                                                         {1, 0},
                                                         {0, 0},
                                                         {20, 10},
                                                         {0, 0},
                                                         {{-20, 0}, {0, 10}}}),
                         [](const auto& c) { return std::string(c.param.name); });

// Takes left, bottom, right and top, with y growing upwards. The tolerance is absolute because
// some expected edges are 0, where a relative comparison would accept hardly any rounding.
void ExpectRect(const UIRect& r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.min.x, x0, 1e-3f);
    EXPECT_NEAR(r.min.y, y0, 1e-3f);
    EXPECT_NEAR(r.max.x, x1, 1e-3f);
    EXPECT_NEAR(r.max.y, y1, 1e-3f);
}

class CanvasScalingTest : public test::UiTest {};

// One canvas is laid out for two screens in turn, so the second round also shows that nothing of
// the first screen's scale or size lingers.
TEST_F(CanvasScalingTest, ScreensOfDifferentWidthsScaleTheSameLayout) {
    struct Case {
        int width, height;
        float factor;
    };
    GameObject* canvas = MakeCanvas("Canvas");
    auto* full = MakeRect("Full", canvas, {0, 0})->GetComponent<RectTransform>();
    full->SetStretch();
    // 100 x 100 units, 20 in from the left and 30 down from the top.
    auto* corner = MakeRect("Corner", canvas, {100, 100}, {20, -30})->GetComponent<RectTransform>();
    // The {20, -30} offset counts from the top-left corner only with both anchors there, and the
    // pivot must be the same corner for it to place the element's edges instead of its centre.
    corner->SetAnchors({0, 1}, {0, 1});
    corner->pivot = {0, 1};
    auto* middle = MakeRect("Middle", canvas, {100, 100})->GetComponent<RectTransform>();

    for (const Case c : {Case{540, 960, 0.72f}, Case{1080, 2340, 1.44f}}) {
        SCOPED_TRACE(c.width);
        ui.UpdateLayout(scene, c.width, c.height);
        // The factor is the screen's width over 750: 540 / 750 = 0.72 and 1080 / 750 = 1.44. The
        // height plays no part in it.
        EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->ScaleFactor(), c.factor);
        // In canvas units the width stays 750 on both screens; only the height differs, 2340 /
        // 1.44 = 1625 on the taller one.
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->Rect().Size().x, 750.f, 1e-3f);
        const float w = float(c.width), h = float(c.height), f = c.factor;
        ExpectRect(full->ScreenRect(), 0, 0, w, h);
        // Screen y starts at the bottom, so distances from the top are taken off h. At 540 x 960
        // the corner spans 14.4 to 86.4 across and 866.4 to 938.4 up.
        ExpectRect(corner->ScreenRect(), 20 * f, h - 130 * f, 120 * f, h - 30 * f);
        ExpectRect(middle->ScreenRect(), w / 2 - 50 * f, h / 2 - 50 * f, w / 2 + 50 * f, h / 2 + 50 * f);
    }
}

TEST_F(CanvasScalingTest, ReferenceLayoutFillsA540By960Screen) {
    GameObject* canvas = MakeCanvas("Canvas");
    ui.UpdateLayout(scene, 540, 960);
    // 960 / 0.72 = 1333.3 units tall: a 750 x 1334 design fits within half a unit.
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->Rect().Size().y, 1333.33f, 0.01f);
    // World units under a screen canvas are pixels: the canvas's centre is the screen's.
    EXPECT_NEAR(canvas->transform().Position().x, 270.f, 1e-4f);
    EXPECT_NEAR(canvas->transform().Position().y, 480.f, 1e-4f);
}

class LayoutSyncTest : public test::UiTest {};

// The first pass settles the panel in the middle. The second must then carry the edited field into
// the transform, not take the old transform position back into the field.
TEST_F(LayoutSyncTest, AnchoredPositionPlacesTheTransform) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* go = MakeRect("Panel", canvas, {100, 100});
    Layout();
    go->GetComponent<RectTransform>()->anchoredPosition = {40, -60};
    Layout();
    // Anchors and pivot are central, so the local position equals the anchored one. In the world
    // the canvas's centre, 750 / 2 = 375, is added.
    EXPECT_EQ(Vec2(go->transform().LocalPosition()), Vec2(40, -60));
    EXPECT_NEAR(go->transform().Position().x, 375.f + 40.f, 1e-3f);
}

// The opposite direction: here the transform is moved after a pass, and the next pass must adopt
// that position instead of overwriting it from the old anchored one.
TEST_F(LayoutSyncTest, MovingTheTransformBecomesTheAnchoredPosition) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* go = MakeRect("Panel", canvas, {100, 100});
    auto* rt = go->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});  // bottom-left corner: (-375, -667) in the canvas
    Layout();
    // A window put at its opening place through its transform, as a tween would.
    go->transform().SetLocalPosition(Vec3(-300.f, -600.f, 0.f));
    Layout();
    EXPECT_EQ(Vec2(go->transform().LocalPosition()), Vec2(-300, -600));
    // Local position less the anchor: -300 + 375 = 75 and -600 + 667 = 67.
    EXPECT_NEAR(rt->anchoredPosition.x, 75.f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.y, 67.f, 1e-3f);
    // The element stays tied to its corner when the screen changes shape.
    ui.UpdateLayout(scene, 750, 1000);
    // At 1000 high the scale is still 1 and the bottom edge is at -500, so the element goes to
    // -433. Had only the local position been kept, it would still be at -600, below the screen.
    EXPECT_NEAR(go->transform().LocalPosition().y, -500.f + 67.f, 1e-3f);
}

TEST_F(LayoutSyncTest, ElementsWithoutRectTransformPassTheirParentsRectangleOn) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* group = scene.CreateGameObject("Group", &canvas->transform());
    group->transform().SetLocalPosition(Vec3(100.f, 0.f, 0.f));
    auto* child = MakeRect("Child", group, {0, 0})->GetComponent<RectTransform>();
    child->SetStretch();
    Layout();
    // The stretched child fills the canvas, 0 to 750, not 100 to 850: the plain group's shift of
    // 100 must not move the rectangle it hands down.
    ExpectRect(child->ScreenRect(), 0, 0, 750, 1334);
}

}  // namespace
}  // namespace fry
