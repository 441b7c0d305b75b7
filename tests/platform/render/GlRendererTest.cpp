// Tests of the GL renderer on an offscreen context: where shapes, backgrounds and interface quads land.
#include "platform/render/GlRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "GlTestFixture.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Light.h"
#include "platform/scene/Layers.h"

namespace fry::test {
namespace {

const Color kBackground{0.2f, 0.3f, 0.4f, 1.f};
const Color kRed{1.f, 0.f, 0.f, 1.f};
const Color kGreen{0.f, 1.f, 0.f, 1.f};
const Color kBlue{0.f, 0.f, 1.f, 1.f};

// A plain quad of screen pixels (x0, y0) to (x1, y1), origin bottom-left.
UIDrawBatch ScreenRect(float x0, float y0, float x1, float y1, const Color& c,
                       const TextureSource* tex = nullptr) {
    UIDrawBatch b;
    b.texture = tex;
    const UIVertex bl{{x0, y0, 0}, {0, 1}, c}, br{{x1, y0, 0}, {1, 1}, c}, tr{{x1, y1, 0}, {1, 0}, c},
        tl{{x0, y1, 0}, {0, 0}, c};
    b.vertices = {bl, br, tr, bl, tr, tl};
    return b;
}

UIDrawList ScreenList(int sortOrder, std::vector<UIDrawBatch> batches) {
    UIDrawList l;
    l.sortOrder = sortOrder;
    l.batches = std::move(batches);
    return l;
}

using GlRendererTest = GlFixture;

TEST_F(GlRendererTest, ShapeLandsAtItsProjectedPixelAndNowhereElse) {
    Camera* cam = AddCamera({0, 0, -6}, {0, 0, 0});
    const Vec3 where(0.8f, 1.2f, 0.f);
    AddMesh(Primitive::Box, where, kRed, Vec3(0.6f));
    const Image img = Frame();
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);

    const Vec3 s = cam->WorldToScreenPoint(where);
    EXPECT_TRUE(ColorNear(At(img, s.x, s.y), kRed));
    // Mirrored spots stay background: the picture is neither flipped nor turned.
    EXPECT_TRUE(ColorNear(At(img, kWidth - s.x, s.y), kBackground));
    EXPECT_TRUE(ColorNear(At(img, s.x, kHeight - s.y), kBackground));
    EXPECT_TRUE(ColorNear(At(img, 1, 1), kBackground));
    EXPECT_TRUE(ColorNear(At(img, kWidth - 2, kHeight - 2), kBackground));
}

TEST_F(GlRendererTest, EveryShapeDrawsItsFrontFaces) {
    // A wrongly wound shape would be culled away and leave the background showing.
    for (Primitive shape : {Primitive::Box, Primitive::Cylinder, Primitive::Sphere, Primitive::Capsule,
                            Primitive::Cone, Primitive::Quad}) {
        SCOPED_TRACE(PrimitiveName(shape));
        Scene local;
        GameObject* camGo = local.CreateGameObject("Camera");
        camGo->transform().SetPosition({0, 0, -4});
        Camera* cam = camGo->AddComponent<Camera>();
        cam->backgroundColor = kBackground;
        GameObject* go = local.CreateGameObject("Shape");
        MeshRenderer* mr = go->AddComponent<MeshRenderer>();
        mr->mesh = shape;
        mr->size = Vec3(1.f, 1.5f, 1.f);
        mr->color = kGreen;
        mr->unlit = true;
        renderer->Render(local, {}, kWidth, kHeight);
        Image img;
        ASSERT_TRUE(renderer->ReadPixels(img));
        // Just below the middle: inside the cone's wide part as well.
        EXPECT_TRUE(ColorNear(At(img, kWidth / 2.f, kHeight / 2.f - 4.f), kGreen));
    }
}

TEST_F(GlRendererTest, PlaneFacesUp) {
    Camera* cam = AddCamera({0, 5, -5}, {0, 0, 0});
    AddMesh(Primitive::Plane, {0, 0, 0}, kGreen, Vec3(4.f, 1.f, 4.f));
    const Image img = Frame();
    const Vec3 s = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_TRUE(ColorNear(At(img, s.x, s.y), kGreen));
}

TEST_F(GlRendererTest, LitFacesAreShadedByTheirDirection) {
    // A turned box seen from above and in front shows its top and two sides, each flat and each different.
    Camera* cam = AddCamera({0, 3, -4}, {0, 0, 0});
    MeshRenderer* mr = AddMesh(Primitive::Box, {0, 0, 0}, Color(0.9f, 0.9f, 0.9f, 1.f), Vec3(1.5f), false);
    mr->transform().SetEulerAngles({0, 45, 0});
    const Image img = Frame();
    const Vec3 top = cam->WorldToScreenPoint({0, 0.75f, 0});
    // Points on the middles of the two front faces.
    const Vec3 left = cam->WorldToScreenPoint({-0.53f, 0.f, -0.53f});
    const Vec3 right = cam->WorldToScreenPoint({0.53f, 0.f, -0.53f});
    const Color t = At(img, top.x, top.y), l = At(img, left.x, left.y), r = At(img, right.x, right.y);
    // The sun comes from above, front and left.
    EXPECT_GT(t.g, l.g + 0.03f);
    EXPECT_GT(l.g, r.g + 0.03f);
    // Flat shading: two spots on one face look the same.
    const Vec3 left2 = cam->WorldToScreenPoint({-0.32f, -0.3f, -0.74f});
    EXPECT_TRUE(ColorNear(At(img, left2.x, left2.y), l, 2.f / 255.f));
}

TEST_F(GlRendererTest, SceneLightSetsTheShading) {
    Camera* cam = AddCamera({0, 0, -4}, {0, 0, 0});
    AddMesh(Primitive::Quad, {0, 0, 0}, Color(1.f), Vec3(2.f), false);
    GameObject* lightGo = scene.CreateGameObject("Sun");
    Light* light = lightGo->AddComponent<Light>();
    light->direction = {0, 0, 1};  // straight onto the quad's face
    light->color = Color(1.f, 0.f, 0.f, 1.f);
    light->intensity = 1.f;
    light->ambient = Color(0.f, 0.f, 0.5f, 1.f);
    const Vec3 s = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_TRUE(ColorNear(At(Frame(), s.x, s.y), Color(1.f, 0.f, 0.43f, 1.f), 0.03f));

    light->direction = {0, 0, -1};  // from behind: ambient only
    EXPECT_TRUE(ColorNear(At(Frame(), s.x, s.y), Color(0.f, 0.f, 0.43f, 1.f), 0.03f));
}

TEST_F(GlRendererTest, GradientRunsFromTopColourToBottomColour) {
    Camera* cam = AddCamera({0, 0, -5}, {0, 0, 0}, kBlue);
    cam->gradient = true;
    cam->backgroundBottom = kRed;
    const Image img = Frame();
    EXPECT_TRUE(ColorNear(At(img, kWidth / 2.f, kHeight - 1.f), kBlue, 0.02f));
    EXPECT_TRUE(ColorNear(At(img, kWidth / 2.f, 0.f), kRed, 0.02f));
    EXPECT_TRUE(ColorNear(At(img, kWidth / 2.f, kHeight / 2.f), Color(0.5f, 0.f, 0.5f, 1.f), 0.02f));
}

// The sky is left out only where an opaque ground fills the whole view in front of it; whether left out or
// not, the frame is the same to the byte as the one with the sky always drawn.
struct HiddenSkyCase {
    const char* name;
    Vec3 cameraAt;
    Vec3 lookAt;
    Vec3 planeSize;
    Vec3 planeTurn;  // Euler degrees
    Vec3 planeScale;
    float alpha;
    float farClip;
    bool leftOut;
};

class HiddenSkyTest : public GlFixture, public ::testing::WithParamInterface<HiddenSkyCase> {};

TEST_P(HiddenSkyTest, IsLeftOutOnlyWhereNothingOfItShows) {
    const HiddenSkyCase& c = GetParam();
    Camera* cam = AddCamera(c.cameraAt, c.lookAt, kBlue);
    cam->gradient = true;
    cam->backgroundBottom = kRed;
    cam->farClipPlane = c.farClip;
    MeshRenderer* ground = AddMesh(Primitive::Plane, {0, 0, 0}, kGreen, c.planeSize, false);
    ground->alpha = c.alpha;
    ground->transform().SetEulerAngles(c.planeTurn);
    ground->transform().SetLocalScale(c.planeScale);
    AddMesh(Primitive::Box, {0.3f, 0.5f, 0.2f}, kBlue, Vec3(0.6f), false)->castShadow = true;

    for (int samples : {1, 4}) {
        SCOPED_TRACE(std::to_string(samples) + " samples");
        GlRendererOptions options;
        options.msaaSamples = samples;
        GlRenderer skipping(options);
        options.skipHiddenSky = false;
        GlRenderer always(options);
        ASSERT_TRUE(skipping.Init());
        ASSERT_TRUE(always.Init());
        Image a, b;
        skipping.Render(scene, {}, kWidth, kHeight);
        ASSERT_TRUE(skipping.ReadPixels(a));
        always.Render(scene, {}, kWidth, kHeight);
        ASSERT_TRUE(always.ReadPixels(b));
        EXPECT_EQ(a.rgba, b.rgba);
        EXPECT_EQ(skipping.DrawCalls(), always.DrawCalls() - (c.leftOut ? 1 : 0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, HiddenSkyTest,
    ::testing::Values(
        HiddenSkyCase{
            "FillsTheView", {0, 5, -5}, {0, 0, 0}, {200, 1, 200}, {0, 0, 0}, {1, 1, 1}, 1.f, 1000.f, true},
        HiddenSkyCase{"TurnedAndScaledStillFills",
                      {0, 5, -5},
                      {0, 0, 0},
                      {50, 1, 50},
                      {0, 30, 0},
                      {2, 1, 3},
                      1.f,
                      1000.f,
                      true},
        HiddenSkyCase{
            "EndsInTheView", {0, 5, -5}, {0, 0, 0}, {6, 1, 6}, {0, 0, 0}, {1, 1, 1}, 1.f, 1000.f, false},
        HiddenSkyCase{"HorizonInTheView",
                      {0, 1, -5},
                      {0, 1, 0},
                      {2000, 1, 2000},
                      {0, 0, 0},
                      {1, 1, 1},
                      1.f,
                      1000.f,
                      false},
        HiddenSkyCase{
            "SeenFromBelow", {0, -5, -5}, {0, 0, 0}, {200, 1, 200}, {0, 0, 0}, {1, 1, 1}, 1.f, 1000.f, false},
        HiddenSkyCase{
            "SeeThrough", {0, 5, -5}, {0, 0, 0}, {200, 1, 200}, {0, 0, 0}, {1, 1, 1}, 0.5f, 1000.f, false},
        HiddenSkyCase{
            "Mirrored", {0, 5, -5}, {0, 0, 0}, {200, 1, 200}, {0, 0, 0}, {-1, 1, 1}, 1.f, 1000.f, false},
        HiddenSkyCase{"PastTheFarPlane",
                      {0, 30, -1},
                      {0, 0, 0},
                      {200, 1, 200},
                      {0, 0, 0},
                      {1, 1, 1},
                      1.f,
                      20.f,
                      false}),
    [](const ::testing::TestParamInfo<HiddenSkyCase>& p) { return std::string(p.param.name); });

TEST_F(GlRendererTest, NoCameraClearsToBlackAndStillDrawsTheInterface) {
    const Image img = Frame({ScreenList(0, {ScreenRect(0, 0, 20, 20, kGreen)})});
    EXPECT_TRUE(ColorNear(At(img, kWidth / 2.f, kHeight / 2.f), Color(0.f, 0.f, 0.f, 1.f)));
    EXPECT_TRUE(ColorNear(At(img, 10, 10), kGreen));
}

TEST_F(GlRendererTest, ScreenQuadCoversItsPixelRectFromTheBottomLeft) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    const Image img = Frame({ScreenList(0, {ScreenRect(20, 40, 60, 100, kGreen)})});
    EXPECT_TRUE(ColorNear(At(img, 21, 41), kGreen));
    EXPECT_TRUE(ColorNear(At(img, 58, 98), kGreen));
    EXPECT_TRUE(ColorNear(At(img, 40, 70), kGreen));
    EXPECT_TRUE(ColorNear(At(img, 18, 70), kBackground));
    EXPECT_TRUE(ColorNear(At(img, 62, 70), kBackground));
    EXPECT_TRUE(ColorNear(At(img, 40, 38), kBackground));
    EXPECT_TRUE(ColorNear(At(img, 40, 102), kBackground));
    // Measured from the top it would sit here instead.
    EXPECT_TRUE(ColorNear(At(img, 40, kHeight - 70.f), kBackground));
}

TEST_F(GlRendererTest, ScreenListsDrawInSortOrderAndBatchesInListOrder) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    // Given out of order: the higher sort order must end on top.
    const Image img =
        Frame({ScreenList(5, {ScreenRect(10, 10, 50, 50, kRed)}),
               ScreenList(-1, {ScreenRect(30, 30, 70, 70, kBlue)}),
               ScreenList(2, {ScreenRect(0, 80, 40, 120, kRed), ScreenRect(20, 80, 60, 120, kGreen)})});
    EXPECT_TRUE(ColorNear(At(img, 40, 40), kRed));
    EXPECT_TRUE(ColorNear(At(img, 60, 60), kBlue));
    EXPECT_TRUE(ColorNear(At(img, 30, 100), kGreen));
    EXPECT_TRUE(ColorNear(At(img, 10, 100), kRed));
}

TEST_F(GlRendererTest, ScreenQuadBlendsByAlpha) {
    AddCamera({0, 0, -5}, {0, 0, 0}, Color(0.f, 0.f, 0.f, 1.f));
    const Image img = Frame({ScreenList(0, {ScreenRect(0, 0, 50, 50, Color(1.f, 1.f, 1.f, 0.25f))})});
    EXPECT_TRUE(ColorNear(At(img, 25, 25), Color(0.25f, 0.25f, 0.25f, 1.f), 0.02f));
}

TEST_F(GlRendererTest, TexturedQuadShowsTheImageUprightAndFollowsItsChanges) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    Image pic;
    pic.width = 2;
    pic.height = 2;
    // Top row red, green; bottom row blue, white.
    pic.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    TextureSource tex(pic, "test");
    tex.linearFilter = false;
    const std::vector<UIDrawList> lists = {ScreenList(0, {ScreenRect(0, 0, 80, 80, Color(1.f), &tex)})};
    Image img = Frame(lists);
    EXPECT_TRUE(ColorNear(At(img, 20, 60), kRed));
    EXPECT_TRUE(ColorNear(At(img, 60, 60), kGreen));
    EXPECT_TRUE(ColorNear(At(img, 20, 20), kBlue));
    EXPECT_TRUE(ColorNear(At(img, 60, 20), Color(1.f)));
    const int64_t uploads = renderer->TextureUploads();

    img = Frame(lists);  // unchanged: no upload
    EXPECT_EQ(renderer->TextureUploads(), uploads);

    tex.MutableImage().Pixel(0, 0)[1] = 255;  // red turns yellow
    tex.MarkChanged();
    img = Frame(lists);
    EXPECT_TRUE(ColorNear(At(img, 20, 60), Color(1.f, 1.f, 0.f, 1.f)));
    EXPECT_EQ(renderer->TextureUploads(), uploads + 1);
}

// A coverage-only picture (the glyph atlas) draws its quad's colour, as opaque as the coverage.
TEST_F(GlRendererTest, CoverageTextureTintsByTheQuadsColour) {
    AddCamera({0, 0, -5}, {0, 0, 0}, Color(0.f, 0.f, 0.f, 1.f));
    Image pic;
    pic.width = 3;
    pic.height = 1;
    pic.channels = 1;
    pic.rgba = {255, 128, 0};  // full, half and no coverage
    TextureSource tex(pic, "coverage");
    tex.linearFilter = false;
    const Color tint(0.2f, 1.f, 0.6f, 1.f);
    const Image img = Frame({ScreenList(0, {ScreenRect(0, 0, 90, 30, tint, &tex)})});
    EXPECT_TRUE(ColorNear(At(img, 15, 15), tint));
    EXPECT_TRUE(ColorNear(At(img, 45, 15), tint * 0.5f, 0.02f));
    EXPECT_TRUE(ColorNear(At(img, 75, 15), Color(0.f, 0.f, 0.f, 1.f)));
}

TEST_F(GlRendererTest, ANewTextureInAFreedOnesPlaceIsUploadedAfresh) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    Image red;
    red.width = red.height = 1;
    red.rgba = {255, 0, 0, 255};
    Image blue = red;
    blue.rgba = {0, 0, 255, 255};
    // The second source is built in the first one's memory, with the same name, size and version.
    alignas(TextureSource) unsigned char storage[sizeof(TextureSource)];
    auto* first = new (storage) TextureSource(red, "same");
    Image img = Frame({ScreenList(0, {ScreenRect(0, 0, 40, 40, Color(1.f), first)})});
    EXPECT_TRUE(ColorNear(At(img, 20, 20), kRed));
    first->~TextureSource();
    auto* second = new (storage) TextureSource(blue, "same");
    const int64_t uploads = renderer->TextureUploads();
    img = Frame({ScreenList(0, {ScreenRect(0, 0, 40, 40, Color(1.f), second)})});
    EXPECT_TRUE(ColorNear(At(img, 20, 20), kBlue));
    EXPECT_EQ(renderer->TextureUploads(), uploads + 1);
    second->~TextureSource();
}

TEST_F(GlRendererTest, UnusedTexturesAreDroppedAfterAWhile) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    Image pic;
    pic.width = pic.height = 1;
    pic.rgba = {10, 20, 30, 255};
    TextureSource tex(pic, "short-lived");
    Frame({ScreenList(0, {ScreenRect(0, 0, 8, 8, Color(1.f), &tex)})});
    EXPECT_EQ(renderer->CachedTextures(), 1);
    for (int i = 0; i < GlTextureCache::kIdleFrames + 2; ++i)
        renderer->Render(scene, {}, kWidth, kHeight);
    EXPECT_EQ(renderer->CachedTextures(), 0);
}

// A sprite's decoded pixels leave memory once the GPU holds them; it is decoded again only when it must be
// uploaded again, never to be checked in a frame, and pixels changed in place stay.
TEST_F(GlRendererTest, ALazyPicturesPixelsAreDroppedAfterUploadAndMadeAgainWhenNeeded) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    int decodes = 0;
    TextureSource tex(
        [&decodes] {
            ++decodes;
            Image pic;
            pic.width = pic.height = 1;
            pic.rgba = {255, 0, 0, 255};
            return pic;
        },
        "sprite");
    const std::vector<UIDrawList> lists = {ScreenList(0, {ScreenRect(0, 0, 40, 40, Color(1.f), &tex)})};
    EXPECT_TRUE(ColorNear(At(Frame(lists), 20, 20), kRed));
    EXPECT_EQ(decodes, 1);
    EXPECT_FALSE(tex.HasPixels());
    const int64_t uploads = renderer->TextureUploads();
    EXPECT_TRUE(ColorNear(At(Frame(lists), 20, 20), kRed));
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(renderer->TextureUploads(), uploads);

    for (int i = 0; i < GlTextureCache::kIdleFrames + 2; ++i)
        renderer->Render(scene, {}, kWidth, kHeight);
    EXPECT_TRUE(ColorNear(At(Frame(lists), 20, 20), kRed));
    EXPECT_EQ(decodes, 2);
    EXPECT_FALSE(tex.HasPixels());

    tex.MutableImage().Pixel(0, 0)[2] = 255;  // red turns magenta, in our copy only
    tex.MarkChanged();
    EXPECT_TRUE(ColorNear(At(Frame(lists), 20, 20), Color(1.f, 0.f, 1.f, 1.f)));
    EXPECT_TRUE(tex.HasPixels());
    for (int i = 0; i < GlTextureCache::kIdleFrames + 2; ++i)
        renderer->Render(scene, {}, kWidth, kHeight);
    EXPECT_TRUE(ColorNear(At(Frame(lists), 20, 20), Color(1.f, 0.f, 1.f, 1.f)));
    EXPECT_EQ(decodes, 3);  // the change made it once more, and never since
}

TEST_F(GlRendererTest, TransparentShapesBlendFarToNear) {
    Camera* cam = AddCamera({0, 0, -5}, {0, 0, 0}, Color(0.f, 0.f, 0.f, 1.f));
    // Made near first, so that drawing in creation order would blend them the wrong way round.
    MeshRenderer* nearQuad = AddMesh(Primitive::Quad, {0, 0, -1}, kGreen, Vec3(2.f));
    nearQuad->alpha = 0.5f;
    MeshRenderer* farQuad = AddMesh(Primitive::Quad, {0, 0, 0}, kBlue, Vec3(2.f));
    farQuad->SetAlpha(0.5f);
    AddMesh(Primitive::Quad, {0, 0, 1}, kRed, Vec3(4.f));  // opaque, behind both
    const Vec3 s = cam->WorldToScreenPoint({0, 0, 0});
    // Red, then half blue over it, then half green over that.
    EXPECT_TRUE(ColorNear(At(Frame(), s.x, s.y), Color(0.25f, 0.5f, 0.25f, 1.f), 0.02f));
}

TEST_F(GlRendererTest, TransparentShapeBehindAnOpaqueOneIsHidden) {
    Camera* cam = AddCamera({0, 0, -5}, {0, 0, 0});
    AddMesh(Primitive::Box, {0, 0, 0}, kRed);
    AddMesh(Primitive::Quad, {0, 0, 2}, kGreen, Vec3(3.f))->alpha = 0.9f;
    const Vec3 s = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_TRUE(ColorNear(At(Frame(), s.x, s.y), kRed));
}

struct HiddenCase {
    const char* name;
    void (*hide)(MeshRenderer&, Camera&);
};

class HiddenShapeTest : public GlFixture, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenShapeTest, IsNotDrawn) {
    Camera* cam = AddCamera({0, 0, -5}, {0, 0, 0});
    MeshRenderer* mr = AddMesh(Primitive::Box, {0, 0, 0}, kRed);
    const Vec3 s = cam->WorldToScreenPoint({0, 0, 0});
    ASSERT_TRUE(ColorNear(At(Frame(), s.x, s.y), kRed));
    GetParam().hide(*mr, *cam);
    EXPECT_TRUE(ColorNear(At(Frame(), s.x, s.y), kBackground));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HiddenShapeTest,
    ::testing::Values(HiddenCase{"InactiveObject",
                                 [](MeshRenderer& mr, Camera&) { mr.gameObject().SetActive(false); }},
                      HiddenCase{"InactiveParent",
                                 [](MeshRenderer& mr, Camera&) {
                                     GameObject* parent = mr.scene().CreateGameObject("Parent");
                                     mr.transform().SetParent(&parent->transform());
                                     parent->SetActive(false);
                                 }},
                      HiddenCase{"DisabledRenderer", [](MeshRenderer& mr, Camera&) { mr.SetEnabled(false); }},
                      HiddenCase{"LayerOutsideCullingMask",
                                 [](MeshRenderer& mr, Camera& cam) {
                                     mr.gameObject().SetLayer(Layers::UI);
                                     cam.cullingMask = ~Layers::Bit(Layers::UI);
                                 }},
                      HiddenCase{"FadedOut", [](MeshRenderer& mr, Camera&) { mr.SetAlpha(0.f); }},
                      HiddenCase{"BehindTheCamera",
                                 [](MeshRenderer& mr, Camera&) {
                                     mr.transform().SetPosition({0, 0, -8});
                                 }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(GlRendererTest, ShapesOfOneKindShareADrawCall) {
    AddCamera({0, 0, -30}, {0, 0, 0});
    for (int i = 0; i < 200; ++i) {
        AddMesh(Primitive::Box, {float(i % 20) - 10.f, float(i / 20) - 5.f, 0.f},
                Color(float(i % 3) / 2.f, 0.5f, 1.f - float(i % 7) / 6.f, 1.f), Vec3(0.4f), i % 2 == 0);
    }
    Frame();
    EXPECT_EQ(renderer->DrawCalls(), 1);

    for (int i = 0; i < 50; ++i)
        AddMesh(Primitive::Sphere, {float(i % 10) - 5.f, 6.f, 0.f}, kBlue, Vec3(0.3f));
    Frame();
    EXPECT_EQ(renderer->DrawCalls(), 2);
}

TEST_F(GlRendererTest, ShapesOutOfViewAreSkippedButOnesReachingIntoItAreNot) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    AddMesh(Primitive::Sphere, {30, 0, 0}, kRed);
    AddMesh(Primitive::Box, {0, 0, -20}, kRed);
    Frame();
    EXPECT_EQ(renderer->DrawCalls(), 0);
    // Its centre is off to the right, its left part covers the right edge of the view.
    AddMesh(Primitive::Box, {6.5f, 0, 0}, kGreen, Vec3(10.f));
    const Image img = Frame();
    EXPECT_EQ(renderer->DrawCalls(), 1);
    EXPECT_TRUE(ColorNear(At(img, kWidth - 2.f, kHeight / 2.f), kGreen));
    EXPECT_TRUE(ColorNear(At(img, 2.f, kHeight / 2.f), kBackground));
}

TEST_F(GlRendererTest, SmallFarRoundShapesStillDraw) {
    Camera* cam = AddCamera({0, 0, -5}, {0, 0, 0});
    for (Primitive p : {Primitive::Sphere, Primitive::Cylinder, Primitive::Capsule}) {
        SCOPED_TRACE(PrimitiveName(p));
        // About ten pixels across: drawn with its fewest sides.
        MeshRenderer* mr = AddMesh(p, {0, 0, 15}, kGreen, Vec3(0.5f));
        const Vec3 s = cam->WorldToScreenPoint({0, 0, 15});
        EXPECT_TRUE(ColorNear(At(Frame(), s.x, s.y), kGreen));
        mr->gameObject().SetActive(false);
    }
}

TEST_F(GlRendererTest, PlainAndSingleTextureBatchesShareOneDraw) {
    Image pic;
    pic.width = pic.height = 1;
    pic.rgba = {255, 0, 0, 255};
    TextureSource red(pic, "red");
    Image pic2 = pic;
    pic2.rgba = {0, 0, 255, 255};
    TextureSource blue(pic2, "blue");
    const std::vector<UIDrawList> lists = {
        ScreenList(0, {ScreenRect(0, 0, 20, 20, kGreen), ScreenRect(20, 0, 40, 20, Color(1.f), &red)}),
        ScreenList(1, {ScreenRect(40, 0, 60, 20, kGreen), ScreenRect(60, 0, 80, 20, Color(1.f), &red)})};
    Image img = Frame(lists);
    EXPECT_EQ(renderer->DrawCalls(), 1);
    // The plain quads do not pick up the texture they now share a draw with.
    EXPECT_TRUE(ColorNear(At(img, 10, 10), kGreen));
    EXPECT_TRUE(ColorNear(At(img, 30, 10), kRed));
    EXPECT_TRUE(ColorNear(At(img, 50, 10), kGreen));

    // A second texture needs a draw of its own.
    img = Frame({ScreenList(
        0, {ScreenRect(0, 0, 20, 20, Color(1.f), &red), ScreenRect(20, 0, 40, 20, Color(1.f), &blue),
            ScreenRect(40, 0, 60, 20, Color(1.f), &red)})});
    EXPECT_EQ(renderer->DrawCalls(), 3);
    EXPECT_TRUE(ColorNear(At(img, 30, 10), kBlue));
    EXPECT_TRUE(ColorNear(At(img, 50, 10), kRed));
}

// The largest difference of any channel of two pictures of one size, in levels.
int LargestDifference(const Image& a, const Image& b) {
    EXPECT_EQ(a.rgba.size(), b.rgba.size());
    int largest = 0;
    for (size_t i = 0; i < std::min(a.rgba.size(), b.rgba.size()); ++i)
        largest = std::max(largest, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return largest;
}

// Large runs of triangles that read only white from their texture (panels and dimmers coloured from the glyph
// atlas's white block) are drawn without the texture, and only those runs get draws of their own. The frame
// is the one with the texture read within a level: llvmpipe blends a shader without texture reads at its
// own precision, which may round a channel the other way (237.15 from the texture, 238 without).
struct PlainRunCase {
    const char* name;
    Vec2 uv;            // where the run's corners all read the texture
    float side;         // of the run's square, in pixels
    bool lazy;          // the texture's pixels are dropped after upload
    int drawsOfItsOwn;  // the draws the run adds (and the textured part after it)
};

class PlainRunTest : public GlFixture, public ::testing::WithParamInterface<PlainRunCase> {};

TEST_P(PlainRunTest, DrawsTheSamePixels) {
    const PlainRunCase& c = GetParam();
    // 8x8: white on the left half, orange on the right, filtered.
    Image pic;
    pic.width = pic.height = 8;
    pic.rgba.resize(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = pic.Pixel(x, y);
            const bool white = x < 4;
            p[0] = 255;
            p[1] = white ? 255 : 140;
            p[2] = white ? 255 : 40;
            p[3] = 255;
        }
    const TextureSource eager(pic, "half white");
    const TextureSource lazy([pic] { return pic; }, "half white, made when drawn");
    const TextureSource* tex = c.lazy ? &lazy : &eager;

    // One batch as the interface makes it: a textured quad, the run, another textured quad.
    UIDrawBatch batch = ScreenRect(0, 0, 30, 30, Color(1.f), tex);
    const Color tint(0.2f, 0.6f, 0.9f, 0.7f);
    UIDrawBatch run = ScreenRect(20, 20, 20 + c.side, 20 + c.side, tint, tex);
    for (UIVertex& v : run.vertices)
        v.uv = c.uv;
    UIDrawBatch after = ScreenRect(100, 10, 170, 60, Color(1.f, 1.f, 1.f, 0.5f), tex);
    batch.vertices.insert(batch.vertices.end(), run.vertices.begin(), run.vertices.end());
    batch.vertices.insert(batch.vertices.end(), after.vertices.begin(), after.vertices.end());
    const std::vector<UIDrawList> lists = {ScreenList(0, {ScreenRect(0, 0, kWidth, kHeight, kBlue), batch})};

    AddCamera({0, 0, -5}, {0, 0, 0});
    GlRendererOptions options;
    GlRenderer plain(options);
    options.plainWithoutTexture = false;
    GlRenderer textured(options);
    ASSERT_TRUE(plain.Init());
    ASSERT_TRUE(textured.Init());
    Image a, b;
    for (int frame = 0; frame < 2; ++frame) {  // the second with a lazy texture's pixels dropped
        SCOPED_TRACE("frame " + std::to_string(frame));
        plain.Render(scene, lists, kWidth, kHeight);
        ASSERT_TRUE(plain.ReadPixels(a));
        textured.Render(scene, lists, kWidth, kHeight);
        ASSERT_TRUE(textured.ReadPixels(b));
        EXPECT_LE(LargestDifference(a, b), 1);
        EXPECT_EQ(plain.DrawCalls(), textured.DrawCalls() + (c.lazy ? 0 : c.drawsOfItsOwn));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PlainRunTest,
    ::testing::Values(PlainRunCase{"LargeWhite", {0.2f, 0.5f}, 100.f, false, 2},
                      PlainRunCase{"SmallWhite", {0.2f, 0.5f}, 20.f, false, 0},
                      PlainRunCase{"LargeOrange", {0.8f, 0.5f}, 100.f, false, 0},
                      PlainRunCase{"FilterReachesOrange", {0.49f, 0.5f}, 100.f, false, 0},
                      PlainRunCase{"PixelsDroppedAfterUpload", {0.2f, 0.5f}, 100.f, true, 0}),
    [](const ::testing::TestParamInfo<PlainRunCase>& p) { return std::string(p.param.name); });

TEST_F(GlRendererTest, LaterCameraDrawsOverTheFirstOnlyWhatItsMaskLetsThrough) {
    Camera* world = AddCamera({0, 0, -5}, {0, 0, 0});
    world->cullingMask = ~Layers::Bit(Layers::UI);
    Camera* overlay = AddCamera({0, 0, -5}, {0, 0, 0}, kBlue);
    overlay->depth = 1.f;
    overlay->clearColor = false;
    overlay->cullingMask = Layers::Bit(Layers::UI);
    AddMesh(Primitive::Box, {-1, 0, 0}, kRed, Vec3(0.8f));
    MeshRenderer* badge = AddMesh(Primitive::Box, {1, 0, 0}, kGreen, Vec3(0.8f));
    badge->gameObject().SetLayer(Layers::UI);
    // Closer to the overlay camera than the red box, but its depth was cleared anyway.
    const Vec3 left = world->WorldToScreenPoint({-1, 0, 0});
    const Vec3 right = world->WorldToScreenPoint({1, 0, 0});
    Image img = Frame();
    EXPECT_TRUE(ColorNear(At(img, left.x, left.y), kRed));
    EXPECT_TRUE(ColorNear(At(img, right.x, right.y), kGreen));
    EXPECT_TRUE(ColorNear(At(img, 1, 1), kBackground));

    overlay->clearColor = true;  // now it paints its own background over the first camera's picture
    img = Frame();
    EXPECT_TRUE(ColorNear(At(img, left.x, left.y), kBlue));
    EXPECT_TRUE(ColorNear(At(img, right.x, right.y), kGreen));
}

TEST_F(GlRendererTest, CamerasDrawInIncreasingDepth) {
    Camera* late = AddCamera({0, 0, -5}, {0, 0, 0}, kGreen);
    late->depth = 2.f;
    Camera* early = AddCamera({0, 0, -5}, {0, 0, 0}, kRed);
    early->depth = -1.f;
    EXPECT_TRUE(ColorNear(At(Frame(), 5, 5), kGreen));
}

UIDrawList WorldQuad(const Vec3& centre, float half, const Color& c) {
    UIDrawList l;
    l.space = UIDrawList::Space::World;
    l.depthPoint = centre;
    UIDrawBatch b;
    const UIVertex bl{centre + Vec3(-half, -half, 0), {0, 1}, c},
        br{centre + Vec3(half, -half, 0), {1, 1}, c}, tr{centre + Vec3(half, half, 0), {1, 0}, c},
        tl{centre + Vec3(-half, half, 0), {0, 0}, c};
    b.vertices = {bl, tr, br, bl, tl, tr};  // either winding draws
    l.batches.push_back(b);
    return l;
}

TEST_F(GlRendererTest, WorldListsTestDepthAgainstTheScene) {
    Camera* cam = AddCamera({0, 0, -5}, {0, 0, 0});
    AddMesh(Primitive::Box, {0, 0, 0}, kRed);
    const Vec3 s = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_TRUE(ColorNear(At(Frame({WorldQuad({0, 0, 2}, 1.f, kGreen)}), s.x, s.y), kRed));
    EXPECT_TRUE(ColorNear(At(Frame({WorldQuad({0, 0, -1}, 0.5f, kGreen)}), s.x, s.y), kGreen));
    // A world panel beside the box shows where its corners put it.
    const Image img = Frame({WorldQuad({1.5f, 0, 0}, 0.3f, kBlue)});
    const Vec3 p = cam->WorldToScreenPoint({1.5f, 0, 0});
    EXPECT_TRUE(ColorNear(At(img, p.x, p.y), kBlue));
}

TEST_F(GlRendererTest, WorldListsSortWithTransparentShapes) {
    Camera* cam = AddCamera({0, 0, -5}, {0, 0, 0}, Color(0.f, 0.f, 0.f, 1.f));
    AddMesh(Primitive::Quad, {0, 0, 0}, kBlue, Vec3(2.f))->alpha = 0.5f;
    // The panel is nearer than the quad, so it blends last.
    const Vec3 s = cam->WorldToScreenPoint({0, 0, 0});
    const Color c = At(Frame({WorldQuad({0, 0, -1}, 0.5f, Color(0.f, 1.f, 0.f, 0.5f))}), s.x, s.y);
    EXPECT_TRUE(ColorNear(c, Color(0.f, 0.5f, 0.25f, 1.f), 0.02f));
}

// World lists next to each other in the far-to-near order share a draw and still blend in that order; a
// transparent shape between them splits them.
TEST_F(GlRendererTest, NeighbouringWorldListsShareADrawAndKeepTheirOrder) {
    Camera* cam = AddCamera({0, 0, -5}, {0, 0, 0}, Color(0.f, 0.f, 0.f, 1.f));
    const Vec3 s = cam->WorldToScreenPoint({0, 0, 0});
    // Listed near first: the far red one still blends under the near green one.
    const std::vector<UIDrawList> lists = {WorldQuad({0, 0, -1}, 0.5f, Color(0.f, 1.f, 0.f, 0.5f)),
                                           WorldQuad({0, 0, 0}, 0.5f, Color(1.f, 0.f, 0.f, 0.5f))};
    Color c = At(Frame(lists), s.x, s.y);
    EXPECT_TRUE(ColorNear(c, Color(0.25f, 0.5f, 0.f, 1.f), 0.02f));
    EXPECT_EQ(renderer->DrawCalls(), 1);

    MeshRenderer* between = AddMesh(Primitive::Quad, {0, 0, -0.5f}, kBlue, Vec3(2.f));
    between->alpha = 0.5f;
    c = At(Frame(lists), s.x, s.y);
    EXPECT_TRUE(ColorNear(c, Color(0.125f, 0.5f, 0.25f, 1.f), 0.02f));
    EXPECT_EQ(renderer->DrawCalls(), 3);
}

TEST_F(GlRendererTest, LivingParticlesAreDrawn) {
    Camera* cam = AddCamera({0, 0, -5}, {0, 0, 0});
    GameObject* go = scene.CreateGameObject("Effect");
    go->SetActive(false);
    ParticleSystem* ps = go->AddComponent<ParticleSystem>();
    ps->burst = 20;
    ps->speed = {0.f, 0.f};
    ps->startSize = ps->endSize = 1.f;
    ps->startColor = ps->endColor = kGreen;
    go->SetActive(true);
    const Vec3 s = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_TRUE(ColorNear(At(Frame(), s.x, s.y), kGreen));
    ps->Clear();
    EXPECT_TRUE(ColorNear(At(Frame(), s.x, s.y), kBackground));

    ps->shape = ParticleShape::Box;
    ps->Play();
    EXPECT_FALSE(ColorNear(At(Frame(), s.x, s.y), kBackground));
}

TEST_F(GlRendererTest, BlobShadowDarkensTheGroundBelow) {
    Camera* cam = AddCamera({0, 6, -6}, {0, 0, 0});
    AddMesh(Primitive::Plane, {0, 0, 0}, Color(0.8f, 0.8f, 0.8f, 1.f), Vec3(20.f, 1.f, 20.f));
    MeshRenderer* ball = AddMesh(Primitive::Sphere, {0, 1.f, 0}, kRed, Vec3(0.8f));
    const Vec3 ground = cam->WorldToScreenPoint({0, 0, 0});
    const Vec3 aside = cam->WorldToScreenPoint({2.f, 0, 0});
    const Color bare = At(Frame(), ground.x, ground.y);
    ball->castShadow = true;
    const Image img = Frame();
    const Color shaded = At(img, ground.x, ground.y);
    EXPECT_LT(shaded.r, bare.r - 0.08f);
    EXPECT_TRUE(ColorNear(At(img, aside.x, aside.y), bare));
    // The ball itself still shows.
    const Vec3 b = cam->WorldToScreenPoint({0, 1.f, 0});
    EXPECT_TRUE(ColorNear(At(img, b.x, b.y), kRed));
}

// Soft-rimmed discs (blob shadows, smoke puffs) small on screen are drawn with fewer sides: a far one costs
// fewer vertices than a near one and still shows where it stands.
struct DiscCase {
    const char* what;
    bool shadow;  // else a puff of smoke
};
class FarDiscTest : public GlFixture, public ::testing::WithParamInterface<DiscCase> {
protected:
    // The disc's own vertices when it stands at `at`, checking that it shows there.
    int64_t DiscVerticesAt(Camera& cam, const Vec3& at) {
        if (GetParam().shadow) {
            MeshRenderer* box = AddMesh(Primitive::Box, at, kRed, Vec3(1.f));
            // Looked at on the ground just in front of the box, where the box does not cover it.
            const Vec3 s = cam.WorldToScreenPoint({at.x, 0.f, at.z - 0.55f});
            const Color bare = At(Frame(), s.x, s.y);
            const int64_t without = renderer->ShapeVertices();
            box->castShadow = true;
            const Color seen = At(Frame(), s.x, s.y);
            EXPECT_LT(seen.r, bare.r - 0.05f) << "the shadow darkens the ground at z " << at.z;
            box->gameObject().SetActive(false);
            return renderer->ShapeVertices() - without;
        }
        const Vec3 s = cam.WorldToScreenPoint(at);
        const Color bare = At(Frame(), s.x, s.y);
        const int64_t without = renderer->ShapeVertices();
        GameObject* go = scene.CreateGameObject("Puff");
        go->transform().SetPosition(at);
        go->SetActive(false);
        ParticleSystem* ps = go->AddComponent<ParticleSystem>();
        ps->burst = 1;
        ps->speed = {0.f, 0.f};
        ps->startSize = ps->endSize = 0.8f;
        ps->startColor = ps->endColor = kGreen;
        go->SetActive(true);
        EXPECT_FALSE(ColorNear(At(Frame(), s.x, s.y), bare)) << "the puff shows at z " << at.z;
        const int64_t with = renderer->ShapeVertices();
        go->SetActive(false);
        return with - without;
    }
};

TEST_P(FarDiscTest, UsesFewerSidesAndStillShows) {
    Camera* cam = AddCamera({0, 4, -8}, {0, 0, 10});
    AddMesh(Primitive::Plane, {0, 0, 0}, Color(0.8f, 0.8f, 0.8f, 1.f), Vec3(200.f, 1.f, 200.f));
    const int64_t nearDisc = DiscVerticesAt(*cam, {0.f, 0.5f, 0.f});
    const int64_t farDisc = DiscVerticesAt(*cam, {0.f, 0.5f, 30.f});
    EXPECT_GT(farDisc, 0);
    EXPECT_LT(farDisc, nearDisc);
}

INSTANTIATE_TEST_SUITE_P(Discs, FarDiscTest,
                         ::testing::Values(DiscCase{"BlobShadow", true}, DiscCase{"SmokePuff", false}),
                         [](const auto& param) { return std::string(param.param.what); });

// The window gets each frame as drawn (the smoothed one resolved straight into it), and pictures taken
// headless keep the frame in the renderer's own target instead: each frame, with or without edge smoothing,
// reads back exactly as the window shows it, the newest frame and not an older one.
TEST_F(GlRendererTest, AFrameNotPresentedReadsBackAsAPresentedOne) {
    Camera* cam = AddCamera({0, 0, -6}, {0, 0, 0});
    const Vec3 places[2] = {Vec3(0.8f, 0.9f, 0.f), Vec3(-0.9f, -1.f, 0.f)};
    MeshRenderer* ball = AddMesh(Primitive::Sphere, places[0], kRed, Vec3(0.8f));
    for (auto [samples, byShader] : {std::pair{1, true}, {4, true}, {1, false}, {4, false}}) {
        SCOPED_TRACE(std::to_string(samples) + (byShader ? " samples, shader copy" : " samples, blit"));
        GlRendererOptions options;
        options.msaaSamples = samples;
        options.copyByShader = byShader;
        GlRenderer presented(options);
        options.presentToWindow = false;
        GlRenderer kept(options);
        ASSERT_TRUE(presented.Init());
        ASSERT_TRUE(kept.Init());
        for (int i = 0; i < 2; ++i) {
            ball->transform().SetPosition(places[i]);
            Image a, b;
            presented.Render(scene, {}, kWidth, kHeight);
            // What the window got: the same frame, read from its back buffer before anything else is drawn.
            Image window;
            window.width = kWidth;
            window.height = kHeight;
            window.rgba.resize(static_cast<size_t>(kWidth) * kHeight * 4);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, window.rgba.data());
            ASSERT_TRUE(presented.ReadPixels(a));
            Image upright = window;  // GL's rows run from the bottom
            const size_t row = static_cast<size_t>(kWidth) * 4;
            for (int y = 0; y < kHeight; ++y)
                std::copy_n(window.rgba.data() + static_cast<size_t>(kHeight - 1 - y) * row, row,
                            upright.rgba.data() + static_cast<size_t>(y) * row);
            EXPECT_EQ(upright.rgba, a.rgba);
            kept.Render(scene, {}, kWidth, kHeight);
            ASSERT_TRUE(kept.ReadPixels(b));
            EXPECT_EQ(a.rgba, b.rgba);
            const Vec3 here = cam->WorldToScreenPoint(places[i]);
            const Vec3 there = cam->WorldToScreenPoint(places[1 - i]);
            EXPECT_TRUE(ColorNear(At(b, here.x, here.y), kRed));
            EXPECT_TRUE(ColorNear(At(b, there.x, there.y), kBackground));
        }
    }
}

// Our copy and smoothing shader gives the window and the pictures what the driver's blit gives: with edge
// smoothing each pixel the mean of its samples (within a level of rounding), without it the same bytes.
TEST_F(GlRendererTest, TheShaderCopyMatchesTheDriversBlit) {
    AddCamera({0, 1.5f, -6}, {0, 0, 0});
    AddMesh(Primitive::Sphere, {0.9f, 0.6f, 0.f}, kRed, Vec3(1.1f), false);
    MeshRenderer* box = AddMesh(Primitive::Box, {-0.8f, -0.7f, 0.f}, kGreen, Vec3(1.2f), false);
    box->transform().SetRotation(glm::angleAxis(0.6f, glm::normalize(Vec3(1.f, 2.f, 0.5f))));
    const Color halfBlue{0.f, 0.f, 1.f, 0.5f};
    const std::vector<UIDrawList> lists = {
        ScreenList(0, {ScreenRect(10.5f, 20.25f, 90.75f, 60.5f, halfBlue)})};
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    const bool multisampleTextures = major > 3 || (major == 3 && minor >= 1);
    // Two samples asked for may be given as more (llvmpipe gives four): the average must take them all.
    for (int samples : {1, 2, 4}) {
        for (bool present : {true, false}) {
            SCOPED_TRACE(std::to_string(samples) + (present ? " samples, presented" : " samples, kept"));
            Image pictures[2];
            for (bool byShader : {true, false}) {
                GlRendererOptions options;
                options.msaaSamples = samples;
                options.presentToWindow = present;
                options.copyByShader = byShader;
                GlRenderer r(options);
                ASSERT_TRUE(r.Init());
                r.Render(scene, lists, kWidth, kHeight);
                EXPECT_EQ(r.CopiesByShader(), byShader && (samples == 1 || multisampleTextures));
                ASSERT_TRUE(r.ReadPixels(pictures[byShader ? 0 : 1]));
            }
            ASSERT_EQ(pictures[0].rgba.size(), pictures[1].rgba.size());
            int worst = 0;
            for (size_t i = 0; i < pictures[0].rgba.size(); ++i)
                worst = std::max(worst, std::abs(int(pictures[0].rgba[i]) - int(pictures[1].rgba[i])));
            EXPECT_LE(worst, samples == 1 ? 0 : 1);
        }
    }
}

TEST_F(GlRendererTest, ReadPixelsNeedsAFrame) {
    Image img;
    EXPECT_FALSE(renderer->ReadPixels(img));
}

}  // namespace
}  // namespace fry::test
