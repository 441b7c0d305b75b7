// Tests of the interface hit test: one hit per canvas (the top graphic, the first registered on equal
// depths), what is skipped, the order across canvases, and world canvases seen through the camera.
#include <gtest/gtest.h>

#include <functional>

#include "UiTestScene.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"

namespace fry {
namespace {

class GraphicRaycasterTest : public test::UiTest {};

TEST_F(GraphicRaycasterTest, OverlappingGraphicsReportOnlyTheTopOne) {
    GameObject* canvas = MakeCanvas("Canvas");
    UIImage* back = MakeImage("Back", canvas, {600, 600});
    UIImage* front = MakeImage("Front", canvas, {100, 100});
    Layout();
    const auto hits = ui.RaycastAll(scene, Centre());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].graphic, front);
    EXPECT_GT(hits[0].depth, 0);
    // Beside the front one only the back one is there.
    EXPECT_EQ(HitAt(Centre() + Vec2(200, 0)), &back->gameObject());
    // Later siblings are on top: moving the front one first puts it under the back one.
    front->transform().SetAsFirstSibling();
    EXPECT_EQ(HitAt(Centre()), &back->gameObject());
}

TEST_F(GraphicRaycasterTest, EqualDepthsReportTheFirstRegistered) {
    GameObject* canvas = MakeCanvas("Canvas");
    // The left half of A is drawn; B covers the right half. Their geometry only touches, so both have
    // depth 0, yet the point right of centre is inside both rectangles.
    UIImage* a = MakeImage("A", canvas, {400, 200});
    a->type = ImageType::Filled;
    a->fillMethod = FillMethod::Horizontal;
    a->fillAmount = 0.5f;
    UIImage* b = MakeImage("B", canvas, {200, 200}, {100, 0});
    Layout();
    const Vec2 p = Centre() + Vec2(100, 0);
    auto hits = ui.RaycastAll(scene, p);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].depth, 0);
    EXPECT_EQ(hits[0].graphic, a);
    // Enabling again registers again, last.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(HitAt(p), &b->gameObject());
}

struct HideCase {
    const char* name;
    std::function<void(UIImage&)> hide;
};

class HiddenGraphicTest : public test::UiTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(HiddenGraphicTest, IsSkippedAndTheOneBelowIsHit) {
    GameObject* canvas = MakeCanvas("Canvas");
    UIImage* back = MakeImage("Back", canvas, {600, 600});
    UIImage* front = MakeImage("Front", canvas, {100, 100});
    ASSERT_EQ(HitAt(Centre()), &front->gameObject());
    GetParam().hide(*front);
    EXPECT_EQ(HitAt(Centre()), &back->gameObject());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, HiddenGraphicTest,
    ::testing::Values(HideCase{"Inactive", [](UIImage& i) { i.gameObject().SetActive(false); }},
                      HideCase{"InactiveParent",
                               [](UIImage& i) {
                                   // Re-parent under a hidden holder.
                                   GameObject* holder =
                                       i.scene().CreateGameObject("Holder", i.transform().Parent());
                                   holder->SetActive(false);
                                   i.transform().SetParent(&holder->transform(), false);
                               }},
                      HideCase{"Disabled", [](UIImage& i) { i.SetEnabled(false); }},
                      HideCase{"NotARaycastTarget", [](UIImage& i) { i.raycastTarget = false; }},
                      HideCase{"GroupLetsRaysThrough",
                               [](UIImage& i) {
                                   i.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
                               }}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(GraphicRaycasterTest, AGroupAboveLettingRaysThroughSkipsItsWholeSubtree) {
    GameObject* canvas = MakeCanvas("Canvas");
    UIImage* back = MakeImage("Back", canvas, {600, 600});
    GameObject* panel = MakeRect("Panel", canvas, {300, 300});
    panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    MakeImage("Icon", panel, {100, 100});
    EXPECT_EQ(HitAt(Centre()), &back->gameObject());
}

TEST_F(GraphicRaycasterTest, HigherSortingOrderCanvasWins) {
    GameObject* low = MakeCanvas("Low", 1);
    GameObject* high = MakeCanvas("High", 5);
    UIImage* highImage = MakeImage("H", high, {100, 100});
    UIImage* lowImage = MakeImage("L", low, {600, 600});  // drawn in its own canvas: depth does not count
    Layout();
    auto hits = ui.RaycastAll(scene, Centre());
    ASSERT_EQ(hits.size(), 2u);  // one per canvas
    EXPECT_EQ(hits[0].graphic, highImage);
    EXPECT_EQ(hits[1].graphic, lowImage);
    low->GetComponent<Canvas>()->sortingOrder = 9;
    EXPECT_EQ(HitAt(Centre()), &lowImage->gameObject());
}

TEST_F(GraphicRaycasterTest, CanvasWithoutRaycasterIsNotHit) {
    GameObject* canvas = MakeCanvas("Canvas", 0, false);
    MakeImage("Image", canvas, {600, 600});
    EXPECT_EQ(HitAt(Centre()), nullptr);
}

TEST_F(GraphicRaycasterTest, PointsOutsideTheScreenOrTheRectangleMissEverything) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeImage("Image", canvas, {100, 100});
    EXPECT_EQ(HitAt(Centre() + Vec2(51, 0)), nullptr);
    auto* full = MakeImage("Full", canvas, {0, 0});
    full->gameObject().GetComponent<RectTransform>()->SetStretch();
    EXPECT_EQ(HitAt({-1.f, 10.f}), nullptr);
    EXPECT_EQ(HitAt({1.f, 10.f}), &full->gameObject());
}

TEST_F(GraphicRaycasterTest, RotatedAndScaledElementsAreHitWhereTheyAreDrawn) {
    GameObject* canvas = MakeCanvas("Canvas");
    UIImage* bar = MakeImage("Bar", canvas, {200, 20});
    bar->transform().SetLocalEulerAngles(Vec3(0, 0, 90));  // now standing upright
    EXPECT_EQ(HitAt(Centre() + Vec2(0, 90)), &bar->gameObject());
    EXPECT_EQ(HitAt(Centre() + Vec2(90, 0)), nullptr);
    bar->transform().SetLocalScale(Vec3(0.5f));
    EXPECT_EQ(HitAt(Centre() + Vec2(0, 90)), nullptr);
}

class WorldCanvasRaycastTest : public test::UiTest {
protected:
    void SetUp() override {
        GameObject* camGo = scene.CreateGameObject("Camera");
        camGo->transform().SetPosition(Vec3(0, 0, -10));
        cam = camGo->AddComponent<Camera>();
        cam->SetPixelSize(kWidth, kHeight);
        panel = MakeCanvas("Panel");
        panel->GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        panel->GetComponent<RectTransform>()->sizeDelta = {200, 100};
        panel->transform().SetLocalScale(Vec3(0.01f));  // 2 m x 1 m
        button = MakeImage("Button", panel, {100, 50});
    }
    Camera* cam = nullptr;
    GameObject* panel = nullptr;
    UIImage* button = nullptr;
};

TEST_F(WorldCanvasRaycastTest, IsHitThroughTheCameraRay) {
    Layout();
    const auto hits = ui.RaycastAll(scene, Centre());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].graphic, button);
    EXPECT_FALSE(hits[0].screenSpace);
    EXPECT_NEAR(hits[0].distance, 10.f - cam->nearClipPlane, 1e-3f);  // the ray starts on the near plane
    // The button is 1 m wide; a point over 0.6 m to the side of it misses.
    const Vec3 side = cam->WorldToScreenPoint(Vec3(0.6f, 0, 0));
    EXPECT_EQ(HitAt(Vec2(side)), nullptr);
}

TEST_F(WorldCanvasRaycastTest, PanelTurnedAwayOrBehindTheCameraIsSkipped) {
    panel->transform().SetEulerAngles(Vec3(0, 180, 0));
    EXPECT_EQ(HitAt(Centre()), nullptr);
    panel->transform().SetEulerAngles(Vec3(0, 0, 0));
    panel->transform().SetPosition(Vec3(0, 0, -20));
    EXPECT_EQ(HitAt(Centre()), nullptr);
}

TEST_F(WorldCanvasRaycastTest, ScreenCanvasesWinOverWorldPanels) {
    GameObject* hud = MakeCanvas("Hud", -5);
    UIImage* overlay = MakeImage("Overlay", hud, {100, 100});
    Layout();
    const auto hits = ui.RaycastAll(scene, Centre());
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].graphic, overlay);
}

}  // namespace
}  // namespace fry
