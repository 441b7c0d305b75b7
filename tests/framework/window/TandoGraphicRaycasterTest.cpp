// Tests of the interface canvases' hit test: top graphic only, tie-break, hit fields, canvas and camera.
#include "framework/window/TandoGraphicRaycaster.h"

#include <gtest/gtest.h>

#include "framework/window/FrameworkComponents.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"

namespace fry {
namespace {

// A 750 x 1334 screen: canvas units and pixels coincide and the centre is (375, 667).
class TandoRaycasterTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 750;
    static constexpr int kHeight = 1334;
    static constexpr Vec2 kCentre{375.f, 667.f};

    static EngineConfig Config() {
        EngineConfig cfg;
        cfg.savePath = ":memory:";
        // The last test loads its interface root template from this folder.
        cfg.assetRoot = FRYLINE_TEST_DATA "/windows";
        cfg.screenWidth = kWidth;
        cfg.screenHeight = kHeight;
        return cfg;
    }

    // Makes a canvas object and points the fixture's raycaster at it. After a second call Hits
    // therefore asks the newer canvas, and the older one can no longer be reached through the
    // fixture.
    GameObject* MakeCanvas(int sortingOrder, RenderMode mode = RenderMode::ScreenSpaceOverlay) {
        GameObject* go = scene().CreateGameObject("Canvas");
        go->AddComponent<RectTransform>()->sizeDelta = Vec2(200.f, 200.f);
        Canvas* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        canvas->renderMode = mode;
        // Added after the Canvas on purpose: the raycaster takes the canvas that is on its object
        // at creation, so the other order would leave it without one.
        raycaster = go->AddComponent<TandoGraphicRaycaster>();
        return go;
    }
    // Adds an image under the parent, with its position counted from the parent's centre. Images
    // made later are later siblings and so lie above earlier ones where they overlap.
    UIImage* MakeImage(GameObject* parent, Vec2 size, Vec2 position = Vec2(0.f)) {
        GameObject* go = scene().CreateGameObject("Image", &parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->anchoredPosition = position;
        return go->AddComponent<UIImage>();
    }
    // Lays out the scene, then raycasts into a list that already holds the given number of blank
    // results. Those are cut off again before returning, so callers see just the new hits while
    // the hit's index still reflects the longer list.
    std::vector<RaycastResult> Hits(Vec2 p, size_t already = 0) {
        engine.UI().UpdateLayout(scene(), kWidth, kHeight);
        std::vector<RaycastResult> results(already);
        raycaster->Raycast(p, results);
        results.erase(results.begin(), results.begin() + static_cast<std::ptrdiff_t>(already));
        return results;
    }
    Scene& scene() { return engine.GetScene(); }

    Engine engine{Config()};
    TandoGraphicRaycaster* raycaster = nullptr;
};

TEST_F(TandoRaycasterTest, OverlappingGraphicsReportOnlyTheTopOneWithTheHitsFields) {
    GameObject* canvas = MakeCanvas(7);
    UIImage* back = MakeImage(canvas, {600, 600});
    UIImage* front = MakeImage(canvas, {100, 100});
    // Two blank results go in first, so the expected index is 2 and cannot be confused with a
    // default of 0.
    const auto hits = Hits(kCentre, 2);
    ASSERT_EQ(hits.size(), 1u);
    const RaycastResult& hit = hits[0];
    EXPECT_EQ(hit.graphic, front);
    EXPECT_EQ(hit.gameObject, &front->gameObject());
    EXPECT_EQ(hit.module, raycaster);
    EXPECT_EQ(hit.index, 2) << "the results already in the list";
    // The front image overlaps the back one, which lifts it above depth 0.
    EXPECT_GT(hit.depth, 0);
    EXPECT_EQ(hit.sortingOrder, 7);
    EXPECT_EQ(hit.sortingLayer, 0);
    EXPECT_FLOAT_EQ(hit.distance, 0.f);
    EXPECT_EQ(hit.screenPosition, kCentre);
    EXPECT_EQ(hit.worldPosition, Vec3(0.f));
    EXPECT_EQ(hit.worldNormal, Vec3(0.f));
    // Beside the front one only the back one is there; moving the front one first puts it beneath.
    EXPECT_EQ(Hits(kCentre + Vec2(200.f, 0.f)).at(0).graphic, back);
    // The new sibling order counts from the next Hits call, because that call lays out the scene
    // again before it raycasts.
    front->transform().SetAsFirstSibling();
    EXPECT_EQ(Hits(kCentre).at(0).graphic, back);
}

TEST_F(TandoRaycasterTest, OfEqualDepthsTheFirstRegisteredIsReported) {
    GameObject* canvas = MakeCanvas(0);
    // A draws only its left half and B covers the right half: their geometry just touches, so both have
    // depth 0, yet the point right of centre lies inside both rectangles.
    UIImage* a = MakeImage(canvas, {400, 200});
    // A spans x from 175 to 575 but draws just 175 to 375, while B spans 375 to 575. The tested
    // point at x 475 is in A's undrawn half, and A is still hit there because its whole rectangle
    // counts.
    a->type = ImageType::Filled;
    a->fillMethod = FillMethod::Horizontal;
    a->fillAmount = 0.5f;
    UIImage* b = MakeImage(canvas, {200, 200}, {100, 0});
    const Vec2 p = kCentre + Vec2(100.f, 0.f);
    auto hits = Hits(p);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].depth, 0);
    EXPECT_EQ(hits[0].graphic, a);
    // Switching the component off and on changes nothing but the registration order, so the tie
    // now falls to B.
    a->SetEnabled(false);
    a->SetEnabled(true);  // registers again, now after B
    EXPECT_EQ(Hits(p).at(0).graphic, b);
}

TEST_F(TandoRaycasterTest, NothingIsReportedOffTheGraphicsOrOffTheScreen) {
    GameObject* canvas = MakeCanvas(0);
    MakeImage(canvas, {100, 100});
    // The image reaches 50 pixels from the centre, so 51 is just past its edge.
    EXPECT_TRUE(Hits(kCentre + Vec2(51.f, 0.f)).empty());
    EXPECT_TRUE(Hits({-1.f, 667.f}).empty());
    EXPECT_TRUE(Hits({375.f, kHeight + 1.f}).empty());
}

TEST_F(TandoRaycasterTest, TheCanvasIsTheOneOnItsObjectAtCreation) {
    GameObject* go = scene().CreateGameObject("Late");
    go->AddComponent<RectTransform>();
    raycaster = go->AddComponent<TandoGraphicRaycaster>();
    // The object has no Canvas yet, so there is nothing to take, and the empty result further down
    // shows that the raycaster does not look again.
    EXPECT_EQ(raycaster->canvas(), nullptr);
    go->AddComponent<Canvas>();
    MakeImage(go, {600, 600});
    EXPECT_TRUE(Hits(kCentre).empty()) << "a canvas added later is not taken";

    GameObject* canvas = MakeCanvas(0);
    EXPECT_EQ(raycaster->canvas(), canvas->GetComponent<Canvas>());
}

TEST_F(TandoRaycasterTest, TheEventCameraIsLookedForUntilFoundThenKept) {
    MakeCanvas(0, RenderMode::WorldSpace);
    // The scene has no camera at this point. Finding none must not be remembered, or the camera
    // created next would never be picked up.
    EXPECT_EQ(raycaster->EventCamera(), nullptr);
    EXPECT_EQ(raycaster->TargetCamera(), nullptr);
    GameObject* first = scene().CreateGameObject("First");
    Camera* firstCamera = first->AddComponent<Camera>();
    EXPECT_EQ(raycaster->EventCamera(), firstCamera);

    // A camera marked main later is what the toolkit's rule now gives, but the kept one stays.
    Camera* later = scene().CreateGameObject("Later")->AddComponent<Camera>();
    later->isMain = true;
    // Makes sure the general lookup really answers with the later camera. Without that, the next
    // check could not tell a kept camera from a fresh lookup.
    ASSERT_EQ(Camera::Main(scene()), later);
    EXPECT_EQ(raycaster->EventCamera(), firstCamera);
    EXPECT_EQ(raycaster->TargetCamera(), firstCamera);

    // Once the kept camera is gone it looks again.
    scene().Destroy(first);
    // The frame lets the destruction take effect before the raycaster is asked for its camera
    // again.
    engine.Frame(1.f / 60.f);
    EXPECT_EQ(raycaster->EventCamera(), later);
}

TEST_F(TandoRaycasterTest, ATemplateNamesItAndTheEventSystemUsesIt) {
    // Has to come before the template is loaded, since the template refers to the framework's
    // components by name.
    RegisterFrameworkComponents(engine.Registry());
    TemplatePtr root = engine.Assets().LoadTemplate("ui/UIRoot");
    ASSERT_NE(root, nullptr);
    GameObject* ui = scene().Instantiate(*root);
    GameObject* normal = &ui->transform().Find("NormalPanel")->gameObject();
    raycaster = normal->GetComponent<TandoGraphicRaycaster>();
    ASSERT_NE(raycaster, nullptr);
    EXPECT_TRUE(raycaster->ignoreReversedGraphics);
    MakeImage(normal, {600, 600});
    UIImage* front = MakeImage(normal, {100, 100});
    engine.UI().UpdateLayout(scene(), kWidth, kHeight);
    // Goes through the UI system instead of the fixture's Hits, so the module in the result shows
    // that the system itself called this raycaster.
    const auto hits = engine.UI().RaycastAll(scene(), kCentre);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].graphic, front);
    EXPECT_EQ(hits[0].module, raycaster);
}

}  // namespace
}  // namespace fry
