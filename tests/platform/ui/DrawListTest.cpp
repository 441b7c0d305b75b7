// Tests of the interface's draw lists: drawing order, what is left out, group alpha, canvas order, texture
// batches, missing sprites, fill geometry, shadow and outline copies, world panels and 3D labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../text/TestFont.h"
#include "UiTestScene.h"
#include "platform/core/LogCapture.h"
#include "platform/render/Camera.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"

namespace fry {
namespace {

// Builds small scenes, asks for their draw lists and compares vertices, colours, textures and
// order with values worked out by hand. A canvas or world label with something to draw gives a
// list; a list holds batches in drawing order, and a batch pairs one texture with a run of
// triangles, six vertices to a plain quad. These colours mark the images, so that QuadColours can
// tell from the vertices alone which image was drawn and when. A list is a snapshot: after
// changing the scene a test has to draw again.
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Colours of consecutive quads (six vertices each) of a list, all batches in order.
std::vector<Color> QuadColours(const UIDrawList& list) {
    // Reads the first vertex of each quad, so it suits only lists made wholly of six-vertex quads.
    // Radial fills are made of other triangles and are measured with Area instead.
    std::vector<Color> out;
    for (const auto& b : list.batches)
        for (size_t i = 0; i < b.vertices.size(); i += 6)
            out.push_back(b.vertices[i].color);
    return out;
}

// Adds up half the absolute cross product of each triangle, so winding does not matter but
// overlapping triangles count twice. For (0,0), (200,0), (200,100) it gives |200 * 100 - 200 * 0|
// * 0.5 = 10000, half of a 200 x 100 rectangle.
float Area(const std::vector<UIVertex>& v) {
    float a = 0.f;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vec2 p0(v[i].position), p1(v[i + 1].position), p2(v[i + 2].position);
        a += std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
    }
    return a;
}

class DrawListTest : public test::UiTest {};

TEST_F(DrawListTest, SiblingsDrawInOrderAndHiddenOnesAreLeftOut) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeImage("Red", canvas, {10, 10}, {}, kRed);
    UIImage* green = MakeImage("Green", canvas, {10, 10}, {}, kGreen);
    UIImage* blue = MakeImage("Blue", canvas, {10, 10}, {}, kBlue);
    MakeImage("UnderBlue", &blue->gameObject(), {5, 5}, {}, kRed);
    // Deactivating the object hides its whole subtree, so the red child goes too. Disabling just
    // the image, further down, keeps that child.
    blue->gameObject().SetActive(false);
    auto lists = Draw();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].space, UIDrawList::Space::Screen);
    EXPECT_EQ(QuadColours(lists[0]), (std::vector<Color>{kRed, kGreen}));

    green->transform().SetAsFirstSibling();
    blue->gameObject().SetActive(true);
    blue->SetEnabled(false);  // a disabled image is not drawn; its children still are
    lists = Draw();
    // Green now comes first, then Red, then the red child of the disabled blue image.
    EXPECT_EQ(QuadColours(lists[0]), (std::vector<Color>{kGreen, kRed, kRed}));
}

TEST_F(DrawListTest, QuadsArePlacedInScreenPixels) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeImage("Box", canvas, {100, 50}, {10, 20});
    const auto lists = ui.BuildDrawLists(scene, 540, 960);
    const auto& v = lists.at(0).batches.at(0).vertices;
    ASSERT_EQ(v.size(), 6u);
    // Starts with the corners swapped and far out, so that the first vertex replaces both.
    Vec2 lo(1e9f), hi(-1e9f);
    for (const auto& x : v) {
        lo = glm::min(lo, Vec2(x.position));
        hi = glm::max(hi, Vec2(x.position));
    }
    // The canvas is scaled by 540 / 750 = 0.72 and its centre lies at (270, 480). The box spans 10
    // - 50 to 10 + 50 in canvas units, so x runs from 270 - 28.8 = 241.2 to 270 + 43.2 = 313.2.
    // The same factor applies to y, which runs from 476.4 to 512.4.
    EXPECT_NEAR(lo.x, 270.f + (10 - 50) * 0.72f, 1e-3f);
    EXPECT_NEAR(hi.x, 270.f + (10 + 50) * 0.72f, 1e-3f);
    EXPECT_NEAR(lo.y, 480.f + (20 - 25) * 0.72f, 1e-3f);
    EXPECT_NEAR(hi.y, 480.f + (20 + 25) * 0.72f, 1e-3f);
}

TEST_F(DrawListTest, GroupAlphaMultipliesDownTheTree) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* outer = MakeRect("Outer", canvas, {100, 100});
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = MakeRect("Inner", outer, {100, 100});
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    MakeImage("Image", inner, {10, 10}, {}, Color(1, 1, 1, 0.8f));
    MakeImage("Beside", canvas, {10, 10});
    auto lists = Draw();
    const auto& v = lists.at(0).batches.at(0).vertices;
    ASSERT_EQ(v.size(), 12u);
    // Both groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_NEAR(v[0].color.a, 0.2f, 1e-6f);
    EXPECT_NEAR(v[6].color.a, 1.f, 1e-6f);  // outside the groups
    inner->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    // This replaces the lists that v refers into, so v must not be read from here on; the next
    // check goes through lists again. With the outer group ignored the alpha is 0.5 * 0.8 = 0.4.
    lists = Draw();
    EXPECT_NEAR(lists.at(0).batches.at(0).vertices[0].color.a, 0.4f, 1e-6f);
}

TEST_F(DrawListTest, ScreenCanvasesComeInIncreasingSortingOrder) {
    // The canvases are made out of order on purpose, so creation order cannot pass for sorting
    // order.
    MakeImage("A", MakeCanvas("Top", 2), {10, 10}, {}, kRed);
    MakeImage("B", MakeCanvas("Bottom", -1), {10, 10}, {}, kGreen);
    MakeImage("C", MakeCanvas("Middle", 0), {10, 10}, {}, kBlue);
    MakeCanvas("Empty", 1);  // nothing to draw: no list
    const auto lists = Draw();
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0].sortOrder, -1);
    EXPECT_EQ(QuadColours(lists[0]), std::vector<Color>{kGreen});
    EXPECT_EQ(lists[1].sortOrder, 0);
    EXPECT_EQ(lists[2].sortOrder, 2);
}

// The canvases of a pass are those active now, in creation order on equal sortingOrder, however they came.
TEST_F(DrawListTest, CanvasesDrawAsTheSceneStandsNow) {
    GameObject* late = scene.CreateGameObject("Late");
    late->SetActive(false);  // its canvas wakes only when the object is activated, after "Live" was made
    late->AddComponent<RectTransform>();
    late->AddComponent<Canvas>();
    MakeImage("InLate", late, {10, 10}, {}, kRed);
    MakeImage("InLive", MakeCanvas("Live"), {10, 10}, {}, kGreen);
    GameObject* disabled = MakeCanvas("Disabled");
    MakeImage("InDisabled", disabled, {10, 10}, {}, kBlue);
    GameObject* doomed = MakeCanvas("Doomed");
    MakeImage("InDoomed", doomed, {10, 10}, {}, kBlue);
    // Live, Disabled and Doomed; Late is still inactive and gives no list.
    ASSERT_EQ(Draw().size(), 3u);

    late->SetActive(true);
    disabled->GetComponent<Canvas>()->SetEnabled(false);
    // The destroyed canvas must vanish from the next pass even before FlushDestroyed runs, and the
    // flush must then change nothing.
    scene.Destroy(doomed);
    auto lists = Draw();
    ASSERT_EQ(lists.size(), 2u);
    // Late comes before Live although its canvas woke later, because its object was created first
    // and both have the same sortingOrder.
    EXPECT_EQ(QuadColours(lists[0]), std::vector<Color>{kRed});
    EXPECT_EQ(QuadColours(lists[1]), std::vector<Color>{kGreen});
    scene.FlushDestroyed();
    EXPECT_EQ(Draw().size(), 2u);
    // A canvas added to a live object draws in the next pass.
    GameObject* added = MakeRect("Added", disabled, {0, 0});
    // Moves the object out from under the disabled canvas to the top of the scene, so the canvas
    // it gets next is a root of its own. Its sortingOrder of 1 puts its list last.
    added->transform().SetParent(nullptr);
    added->AddComponent<Canvas>()->sortingOrder = 1;
    MakeImage("InAdded", added, {10, 10}, {}, kBlue);
    lists = Draw();
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(QuadColours(lists[2]), std::vector<Color>{kBlue});
}

TEST_F(DrawListTest, NestedCanvasDrawsInItsOwnListButLaysOutInItsParent) {
    GameObject* root = MakeCanvas("Root");
    GameObject* nested = MakeRect("Nested", root, {0, 0});
    // The nested rectangle starts with zero size and is stretched over its parent, so its centre
    // is the root's centre, x = 375.
    nested->GetComponent<RectTransform>()->SetStretch();
    nested->AddComponent<Canvas>()->sortingOrder = 3;
    UIImage* img = MakeImage("InNested", nested, {10, 10}, {}, kBlue);
    MakeImage("InRoot", root, {10, 10}, {}, kRed);
    const auto lists = Draw();
    ASSERT_EQ(lists.size(), 2u);
    // InNested was created first, yet the root's list comes first: the nested canvas sorts by its
    // own order of 3, and its image does not appear in the root's list.
    EXPECT_EQ(QuadColours(lists[0]), std::vector<Color>{kRed});
    EXPECT_EQ(QuadColours(lists[1]), std::vector<Color>{kBlue});
    EXPECT_EQ(img->GetCanvas(), nested->GetComponent<Canvas>());
    EXPECT_NEAR(img->transform().Position().x, 375.f, 1e-3f);
}

TEST_F(DrawListTest, ImagesBatchByTextureKeepingOrder) {
    // Two by two pixels at four bytes each make the 16 bytes, all 255.
    auto texture = std::make_shared<TextureSource>(Image{2, 2, std::vector<uint8_t>(16, 255)}, "t");
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->name = "Atlas/Ui/box";
    sprite->uvMin = {0.25f, 0.5f};
    sprite->uvMax = {0.75f, 1.f};
    ui.SetSpriteLoader([&](const std::string& path) { return path == "Atlas/Ui/box" ? sprite : nullptr; });
    GameObject* canvas = MakeCanvas("Canvas");
    MakeImage("A", canvas, {10, 10})->sprite = "Atlas/Ui/box";
    MakeImage("B", canvas, {10, 10})->sprite = "Atlas/Ui/box";
    MakeImage("Plain", canvas, {10, 10});
    MakeImage("C", canvas, {10, 10})->sprite = "Atlas/Ui/box";
    const auto lists = Draw();
    const auto& b = lists.at(0).batches;
    // A and B share a texture and merge into one batch of 12 vertices. Plain breaks the run, and C
    // opens a third batch: joining it to the first would draw it beneath Plain.
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].texture, texture.get());
    EXPECT_EQ(b[0].vertices.size(), 12u);
    EXPECT_EQ(b[1].texture, nullptr);
    EXPECT_EQ(b[2].texture, texture.get());
    // The top-left corner (second vertex of a quad) takes the sprite's top-left texture coordinate.
    EXPECT_EQ(b[0].vertices[1].uv, Vec2(0.25f, 0.5f));
}

TEST_F(DrawListTest, MissingSpriteDrawsThePlainColourAndIsLoggedOnce) {
    ui.SetSpriteLoader([](const std::string&) { return SpritePtr(); });
    GameObject* canvas = MakeCanvas("Canvas");
    UIImage* img = MakeImage("Icon", canvas, {10, 10}, {}, kGreen);
    img->sprite = "Atlas/Ui/none";
    // The capture has to exist before the first draw, since the warning is issued there. Drawing
    // twice then shows that the second pass stays silent.
    LogCapture cap;
    auto lists = Draw();
    lists = Draw();
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning,
                             "Image Canvas/Icon: sprite not found: Atlas/Ui/none; drawn as its colour"));
    ASSERT_EQ(lists.at(0).batches.size(), 1u);
    EXPECT_EQ(lists[0].batches[0].texture, nullptr);
    EXPECT_EQ(lists[0].batches[0].vertices[0].color, kGreen);
}

// One fill setting with the result expected from it. The origin is read according to the method:
// in the cases below 0 is left for horizontal and top for radial, while 1 is right for both of
// these and top for vertical.
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float areaFraction;
    Vec2 boundsMin, boundsMax;  // in units of the 200 x 100 rectangle around its centre
};

// Takes its scene helpers from UiTest and its case from gtest's parameter interface, so each
// FillCase runs as a separate test with a fresh fixture.
class FillTest : public test::UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, GeometryCoversTheFilledPart) {
    const FillCase& c = GetParam();
    GameObject* canvas = MakeCanvas("Canvas");
    UIImage* img = MakeImage("Fill", canvas, {200, 100});
    img->type = ImageType::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->fillAmount = c.amount;
    const auto lists = Draw();
    // A fill of zero produces no vertices, and a canvas with nothing to draw has no list, so the
    // test has to stop before it asks for the first one.
    if (c.areaFraction == 0.f) {
        EXPECT_TRUE(lists.empty());
        return;
    }
    const auto& v = lists.at(0).batches.at(0).vertices;
    // Area alone would accept the right amount in the wrong place, so the bounds below also pin
    // down where the filled part lies.
    EXPECT_NEAR(Area(v), 200.f * 100.f * c.areaFraction, 0.5f);
    Vec2 lo(1e9f), hi(-1e9f);
    for (const auto& x : v) {
        lo = glm::min(lo, Vec2(x.position) - Centre());
        hi = glm::max(hi, Vec2(x.position) - Centre());
    }
    EXPECT_NEAR(lo.x, c.boundsMin.x, 1e-3f);
    EXPECT_NEAR(lo.y, c.boundsMin.y, 1e-3f);
    EXPECT_NEAR(hi.x, c.boundsMax.x, 1e-3f);
    EXPECT_NEAR(hi.y, c.boundsMax.y, 1e-3f);
}

// Radial fills go by the rectangle's proportions and not by true angles. An eighth from the top
// reaches the corner (100, 50), giving the triangle (0,0), (0,50), (100,50) of area 2500, which is
// 0.125 of 20000. A true 45 degrees would stop at (50, 50) with half of that. Half a turn
// clockwise from the right covers the bottom half, y from -50 to 0.
INSTANTIATE_TEST_SUITE_P(
    Amounts, FillTest,
    ::testing::Values(
        FillCase{"HorizontalHalfFromLeft", FillMethod::Horizontal, 0, true, 0.5f, 0.5f, {-100, -50}, {0, 50}},
        FillCase{"HorizontalQuarterFromRight",
                 FillMethod::Horizontal,
                 1,
                 true,
                 0.25f,
                 0.25f,
                 {50, -50},
                 {100, 50}},
        FillCase{"VerticalHalfFromTop", FillMethod::Vertical, 1, true, 0.5f, 0.5f, {-100, 0}, {100, 50}},
        FillCase{
            "RadialHalfFromTopClockwise", FillMethod::Radial360, 0, true, 0.5f, 0.5f, {0, -50}, {100, 50}},
        FillCase{
            "RadialQuarterFromTopClockwise", FillMethod::Radial360, 0, true, 0.25f, 0.25f, {0, 0}, {100, 50}},
        FillCase{"RadialEighthReachesTheCorner",
                 FillMethod::Radial360,
                 0,
                 true,
                 0.125f,
                 0.125f,
                 {0, 0},
                 {100, 50}},
        FillCase{"RadialThreeQuartersFromTop",
                 FillMethod::Radial360,
                 0,
                 true,
                 0.75f,
                 0.75f,
                 {-100, -50},
                 {100, 50}},
        FillCase{"RadialHalfFromTopAnticlockwise",
                 FillMethod::Radial360,
                 0,
                 false,
                 0.5f,
                 0.5f,
                 {-100, -50},
                 {0, 50}},
        FillCase{"RadialHalfFromRight", FillMethod::Radial360, 1, true, 0.5f, 0.5f, {-100, -50}, {100, 0}},
        FillCase{"RadialFull", FillMethod::Radial360, 0, true, 1.f, 1.f, {-100, -50}, {100, 50}},
        FillCase{"NothingAtZero", FillMethod::Radial360, 0, true, 0.f, 0.f, {0, 0}, {0, 0}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(DrawListTest, ShadowAndOutlineAddRecolouredCopiesBeneath) {
    GameObject* canvas = MakeCanvas("Canvas");
    UIImage* img = MakeImage("Face", canvas, {10, 10}, {}, Color(1, 1, 1, 0.5f));
    auto* shadow = img->gameObject().AddComponent<Shadow>();
    shadow->effectColor = Color(0, 0, 0, 0.5f);
    shadow->effectDistance = {3, -4};
    auto lists = Draw();
    // A copy, not a reference, because lists is assigned again below while v stays in use.
    auto v = lists.at(0).batches.at(0).vertices;
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(Vec2(v[0].position) - Vec2(v[6].position), Vec2(3, -4));  // the shadow comes first
    // The copy takes the shadow's colour, with the two alphas multiplied: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(v[0].color, Color(0, 0, 0, 0.25f));
    EXPECT_EQ(v[6].color, img->color);

    // With the shadow off, only the outline's copies are counted: 4 * 6 vertices for them and 6
    // for the face, which therefore starts at index 24.
    shadow->SetEnabled(false);
    img->gameObject().AddComponent<Outline>()->effectDistance = {2, 2};
    lists = Draw();
    v = lists.at(0).batches.at(0).vertices;
    ASSERT_EQ(v.size(), 30u);  // four copies and the face
    EXPECT_EQ(v[24].color, img->color);
}

TEST_F(DrawListTest, WorldCanvasGivesAWorldListInMetres) {
    GameObject* panel = MakeCanvas("Panel");
    panel->GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    panel->GetComponent<RectTransform>()->sizeDelta = {200, 100};
    panel->transform().SetPosition(Vec3(2, 1.5f, 23.3f));
    // At 0.01 the 200 x 100 panel measures 2 by 1 metres. Centred on x = 2 it runs from 1 to 3,
    // and having no rotation it keeps all its vertices at z = 23.3.
    panel->transform().SetLocalScale(Vec3(0.01f));
    MakeImage("Face", panel, {200, 100});
    const auto lists = Draw();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].space, UIDrawList::Space::World);
    EXPECT_EQ(lists[0].depthPoint, Vec3(2, 1.5f, 23.3f));
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& x : lists[0].batches.at(0).vertices) {
        minX = std::min(minX, x.position.x);
        maxX = std::max(maxX, x.position.x);
        EXPECT_NEAR(x.position.z, 23.3f, 1e-4f);
    }
    EXPECT_NEAR(minX, 1.f, 1e-4f);
    EXPECT_NEAR(maxX, 3.f, 1e-4f);
}

TEST_F(DrawListTest, WorldCanvasFacingTheCameraTurnsWithIt) {
    GameObject* camGo = scene.CreateGameObject("Camera");
    camGo->AddComponent<Camera>();
    camGo->transform().SetEulerAngles(Vec3(30, 45, 0));
    GameObject* panel = MakeCanvas("Panel");
    panel->GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    panel->GetComponent<Canvas>()->faceCamera = true;
    MakeImage("Face", panel, {10, 10});
    // The result is dropped on purpose: building the lists is what turns the panel's transform.
    // The panel ends up with the same forward direction as the camera, which the dot product of 1
    // confirms.
    Draw();
    const Vec3 f = panel->transform().Forward();
    EXPECT_NEAR(glm::dot(f, camGo->transform().Forward()), 1.f, 1e-5f);
}

class TextDrawTest : public test::UiTest {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so without the font
        // these tests are reported as skipped, not failed.
        if (!test::SharedFont()->IsLoaded()) GTEST_SKIP() << "the game's font is not installed";
        ui.SetFont(test::SharedFont());
    }
};

TEST_F(TextDrawTest, LabelDrawsOneQuadPerVisibleGlyphFromTheAtlas) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* text = MakeRect("Label", canvas, {600, 100})->AddComponent<Text>();
    text->text = "汽车1 容量: 4";
    text->fontSize = 30;
    text->color = kRed;
    const auto lists = Draw();
    const auto& b = lists.at(0).batches.at(0);
    EXPECT_EQ(b.texture, ui.Atlas());
    // Nine characters, two of them spaces. Spaces get no quad, which leaves seven glyphs and 42
    // vertices.
    EXPECT_EQ(b.vertices.size(), 7u * 6u);
    EXPECT_EQ(b.vertices[0].color, kRed);
    EXPECT_FALSE(text->raycastTarget);
}

TEST_F(TextDrawTest, PlainImagesShareTheLabelsBatchThroughTheAtlasWhite) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeImage("Panel", canvas, {300, 100}, {}, kGreen);
    MakeRect("Label", canvas, {300, 100})->AddComponent<Text>()->text = "Lv 3";
    MakeImage("Badge", canvas, {20, 20}, {}, kBlue);
    const auto lists = Draw();
    // With a font set, plain images point at a white spot in the glyph atlas instead of having no
    // texture, so an image, a label and another image stay in one batch and keep their order.
    ASSERT_EQ(lists.at(0).batches.size(), 1u);
    const auto& b = lists[0].batches[0];
    EXPECT_EQ(b.texture, ui.Atlas());
    ASSERT_EQ(b.vertices.size(), (1u + 3u + 1u) * 6u);
    // The plain quads sample opaque white, so they show their own colour.
    const Image& img = ui.Atlas()->GetImage();
    const Vec2 uv = b.vertices[0].uv;
    // Texture coordinates run from 0 to 1; multiplying by the atlas size and cutting off the
    // fraction gives the pixel to look up.
    EXPECT_EQ(img.AlphaAt(int(uv.x * float(img.width)), int(uv.y * float(img.height))), 255);
    EXPECT_EQ(b.vertices[0].color, kGreen);
    EXPECT_EQ(b.vertices.back().color, kBlue);
}

// A TextMesh needs no canvas: it gives a world list of its own, whose depthPoint is the object's
// position.
TEST_F(TextDrawTest, TextMeshGivesAWorldListAtItsObject) {
    GameObject* camGo = scene.CreateGameObject("Camera");
    camGo->AddComponent<Camera>();
    GameObject* label = scene.CreateGameObject("Money");
    label->transform().SetPosition(Vec3(0, 2, 5));
    auto* tm = label->AddComponent<TextMesh>();
    tm->text = "+12";
    tm->characterSize = 0.5f;
    const auto lists = Draw();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].space, UIDrawList::Space::World);
    EXPECT_EQ(lists[0].depthPoint, Vec3(0, 2, 5));
    const auto& v = lists[0].batches.at(0).vertices;
    EXPECT_EQ(v.size(), 3u * 6u);
    // Centred on the object, about one em tall.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const auto& x : v) {
        lo = glm::min(lo, x.position);
        hi = glm::max(hi, x.position);
    }
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 0.f, 0.05f);
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, 2.f, 0.15f);
    // With a characterSize of 0.5 an em is half a metre, and the drawn glyphs must stay below that
    // height.
    EXPECT_LT(hi.y - lo.y, 0.5f);
    tm->SetAlpha(0.25f);
    EXPECT_EQ(Draw()[0].batches[0].vertices[0].color.a, 0.25f);
    // A new text, and a move, show in the next pass.
    tm->text = "+1234";
    label->transform().SetPosition(Vec3(1, 2, 5));
    const auto moved = Draw();
    EXPECT_EQ(moved[0].batches.at(0).vertices.size(), 5u * 6u);
    EXPECT_EQ(moved[0].depthPoint, Vec3(1, 2, 5));
}

// An outlined label draws eight rim copies of its glyphs first, each moved by the rim width, then the
// glyphs on top; the rim fades with the label.
TEST_F(TextDrawTest, OutlinedTextMeshDrawsItsRimUnderTheGlyphs) {
    GameObject* camGo = scene.CreateGameObject("Camera");
    camGo->AddComponent<Camera>();
    GameObject* label = scene.CreateGameObject("Money");
    label->transform().SetPosition(Vec3(0, 0, 5));
    auto* tm = label->AddComponent<TextMesh>();
    tm->text = "+12";
    tm->characterSize = 0.5f;
    // Keeps its own copy of the label without a rim, as the reference against which each vertex
    // below is compared.
    const std::vector<UIVertex> plain = Draw().at(0).batches.at(0).vertices;
    ASSERT_EQ(plain.size(), 3u * 6u);

    const Color rim{0.1f, 0.05f, 0.f, 1.f};
    tm->outlineColor = rim;
    tm->outlineWidth = 0.1f;
    std::vector<UIVertex> v = Draw().at(0).batches.at(0).vertices;
    // Eight rim copies and the glyphs themselves make 9 * 18 = 162 vertices.
    ASSERT_EQ(v.size(), 9u * plain.size());
    // Index of the first vertex of the real glyphs, 8 * 18 = 144; everything before it belongs to
    // the rim.
    const size_t glyphs = 8u * plain.size();
    float maxShift = 0.f;
    for (size_t i = 0; i < glyphs; ++i) {
        EXPECT_EQ(v[i].color, rim) << i;
        // The remainder finds the same vertex in the plain label: vertex 20, in the second copy,
        // is compared with plain vertex 2. The difference is then the shift of that copy.
        const Vec3 shift = v[i].position - plain[i % plain.size()].position;
        EXPECT_NEAR(shift.z, 0.f, 1e-6f);
        maxShift = std::max({maxShift, std::abs(shift.x), std::abs(shift.y)});
    }
    EXPECT_NEAR(maxShift, 0.05f, 1e-5f);  // 0.1 em of a 0.5 m label
    for (size_t i = glyphs; i < v.size(); ++i) {
        EXPECT_EQ(v[i].position, plain[i - glyphs].position);
        EXPECT_EQ(v[i].color, plain[i - glyphs].color);
    }
    tm->SetAlpha(0.5f);
    v = Draw().at(0).batches.at(0).vertices;
    EXPECT_FLOAT_EQ(v.front().color.a, 0.5f);
    EXPECT_FLOAT_EQ(v.back().color.a, 0.5f);
    tm->outlineColor.a = 0.f;
    // A fully transparent rim adds no vertices at all, even though outlineWidth is still set.
    EXPECT_EQ(Draw().at(0).batches.at(0).vertices.size(), plain.size());
}

}  // namespace
}  // namespace fry
