// A small game-like scene rendered whole: sky, ground, shapes with shadows, a puff and a bar of interface.
// Set FRYLINE_RENDER_DEMO to a PNG path to keep the picture and look at it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GlTestFixture.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Light.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/JsonMath.h"

namespace fry::test {
namespace {

// Renders one busy scene at 540 by 960 and checks that its parts show up in roughly the right
// colours. SetUp opens the window and starts the renderer, or skips; the test then places camera,
// light, shapes, particles and a bar of interface, renders once and reads the frame back. World
// points are projected through the same camera to find the pixels to sample. The checks compare
// channels with margins instead of exact colours, since light and shadow change them.
Color Hex(const char* text) {
    Color c;
    ParseHexColor(text, c);
    return c;
}

class RenderDemoTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        LogCapture cap;
        if (!m_window.CreateOffscreen(kWidth, kHeight)) GTEST_SKIP() << "no offscreen GL window here";
        m_renderer = std::make_unique<GlRenderer>();
        if (!m_renderer->Init()) GTEST_SKIP() << "the renderer could not start";
    }
    void TearDown() override {
        m_renderer.reset();
        m_window.Destroy();
    }

    // Shapes cast shadows unless the caller turns that off through the returned pointer. The size
    // goes to the mesh renderer and not into the transform's scale.
    MeshRenderer* Shape(Primitive p, const Vec3& at, const Vec3& size, const char* color, float yaw = 0.f) {
        GameObject* go = m_scene.CreateGameObject(PrimitiveName(p));
        go->transform().SetPosition(at);
        go->transform().SetEulerAngles({0, yaw, 0});
        MeshRenderer* mr = go->AddComponent<MeshRenderer>();
        mr->mesh = p;
        mr->size = size;
        mr->color = Hex(color);
        mr->castShadow = true;
        return mr;
    }

    Scene m_scene;
    std::unique_ptr<GlRenderer> m_renderer;
    // Declared after the renderer and so destroyed before it by default, which is why TearDown
    // releases the renderer first.
    SdlGlWindow m_window;
};

TEST_F(RenderDemoTest, GameLikeSceneShowsSkyGroundShapesAndShadows) {
    GameObject* camGo = m_scene.CreateGameObject("Main Camera");
    camGo->transform().SetPosition({0, 8.f, -7.5f});
    camGo->transform().SetEulerAngles({38, 0, 0});
    Camera* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 50.f;
    cam->gradient = true;
    cam->backgroundColor = Hex("#6EC6F0");
    cam->backgroundBottom = Hex("#E8F6FF");
    cam->SetPixelSize(kWidth, kHeight);

    m_scene.CreateGameObject("Sun")->AddComponent<Light>();

    // The ground: a grass slab with its top at y = 0, the sky showing past its far edge.
    MeshRenderer* ground = Shape(Primitive::Box, {0, -0.25f, 4}, {16, 0.5f, 26}, "#9BD67A");
    // The slab reaches from z = 4 - 13 = -9 to z = 4 + 13 = 17.
    ground->castShadow = false;
    // Raised 0.005 above the slab's top, as two surfaces at the same height would flicker through
    // each other in the depth test.
    Shape(Primitive::Plane, {0, 0.005f, 3}, {3.2f, 0, 8.f}, "#F1E6D0")->castShadow = false;  // the floor tile
    // Standing shapes are placed at half their height: 1.2 high with its centre at 0.6 puts the
    // base at y = 0.
    MeshRenderer* fryer = Shape(Primitive::Box, {-1.8f, 0.6f, 0.f}, {1.4f, 1.2f, 1.2f}, "#FF7B54", 20.f);
    MeshRenderer* tank = Shape(Primitive::Cylinder, {1.8f, 0.75f, 0.5f}, {1.1f, 1.5f, 1.1f}, "#4FA3F7");
    // The lowest point is 1.6 - 0.45 = 1.15, so the ball floats clear of the ground and its shadow
    // can be seen apart from it.
    MeshRenderer* ball = Shape(Primitive::Sphere, {0.2f, 1.6f, -1.2f}, {0.9f, 0.9f, 0.9f}, "#FFD23F");
    MeshRenderer* worker = Shape(Primitive::Capsule, {0.f, 0.8f, 3.f}, {0.7f, 1.6f, 0.7f}, "#8E7DFF");
    Shape(Primitive::Sphere, {0.f, 1.85f, 3.f}, {0.55f, 0.55f, 0.55f}, "#FFE0C2")->castShadow =
        false;  // head
    Shape(Primitive::Cone, {-2.2f, 0.7f, 5.f}, {1.0f, 1.4f, 1.0f}, "#2EC4B6");
    Shape(Primitive::Box, {2.3f, 0.45f, 5.5f}, {0.9f, 0.9f, 0.9f}, "#F25F5C", 35.f);
    Shape(Primitive::Cylinder, {-0.3f, 0.25f, 7.5f}, {1.6f, 0.5f, 1.6f}, "#C9ADA7");
    // Four posts going away from the camera at z = -1, 1.6, 4.2 and 6.8, turned by 0, 15, 30 and
    // 45 degrees.
    for (int i = 0; i < 4; ++i)
        Shape(Primitive::Box, {-3.8f + i * 0.1f, 0.5f, -1.f + i * 2.6f}, {0.6f, 1.0f, 0.6f}, "#5C946E",
              i * 15.f);

    GameObject* puffGo = m_scene.CreateGameObject("Steam");
    puffGo->transform().SetPosition({-1.8f, 1.3f, 0.f});
    // Kept inactive while the system is set up, so its settings are in place before it is switched
    // on.
    puffGo->SetActive(false);
    ParticleSystem* steam = puffGo->AddComponent<ParticleSystem>();
    steam->burst = 12;
    steam->speed = {0.3f, 0.8f};
    steam->spread = 25.f;
    steam->startSize = 0.35f;
    steam->endSize = 0.8f;
    steam->startColor = Color(1.f, 1.f, 1.f, 0.9f);
    steam->endColor = Color(1.f, 1.f, 1.f, 0.f);
    puffGo->SetActive(true);
    // No game loop runs here, so the particles are moved on half a second by hand before the frame
    // is drawn.
    steam->Simulate(0.5f);

    // A top bar of interface, as the game's money bar would sit.
    UIDrawList hud;
    hud.sortOrder = 10;
    UIDrawBatch bar;
    const Color barColor(0.1f, 0.12f, 0.2f, 0.55f);
    const float top = float(kHeight), y0 = top - 70.f;
    // Two triangles covering x from 20 to 520 and y from 890 to 940, counted from the bottom of
    // the screen.
    bar.vertices = {{{20, y0, 0}, {0, 0}, barColor},        {{520, y0, 0}, {0, 0}, barColor},
                    {{520, top - 20, 0}, {0, 0}, barColor}, {{20, y0, 0}, {0, 0}, barColor},
                    {{520, top - 20, 0}, {0, 0}, barColor}, {{20, top - 20, 0}, {0, 0}, barColor}};
    hud.batches.push_back(bar);

    m_renderer->Render(m_scene, {hud}, kWidth, kHeight);
    Image img;
    ASSERT_TRUE(m_renderer->ReadPixels(img));
    // Gives the colour of whatever is drawn in front at that point, so the point must be in view
    // and not hidden by another shape.
    auto at = [&](const Vec3& world) {
        const Vec3 s = cam->WorldToScreenPoint(world);
        return GlFixture::At(img, s.x, s.y);
    };

    // Sky above the horizon, ground below, each shape in its own colour.
    const Color sky = GlFixture::At(img, 5, kHeight - 100.f);
    // Sampled at y = 860, below the bar's lower edge at 890, so the interface does not tint it.
    EXPECT_GT(sky.b, sky.r + 0.2f);
    const Color grass = at({4.f, 0.f, 8.f});
    EXPECT_GT(grass.g, grass.r);
    EXPECT_GT(grass.g, grass.b);
    // Half the depth of 1.2 towards the camera; TransformPoint turns the point with the box's 20
    // degrees of yaw.
    const Color f = at(fryer->transform().TransformPoint({0, 0, -0.6f}));  // its front face
    EXPECT_GT(f.r, f.g + 0.2f);
    // The centre lies inside the shape, but its pixel shows the surface in front of it.
    const Color t = at(tank->transform().Position());
    EXPECT_GT(t.b, t.r + 0.2f);
    const Color b = at(ball->transform().Position());
    // Yellow is high in both red and green: the plain #FFD23F gives about 1.82 against 1.4 * (0.25
    // + 0.3) = 0.77.
    EXPECT_GT(b.r + b.g, 1.4f * (b.b + 0.3f));
    const Color w = at(worker->transform().Position());
    EXPECT_GT(w.b, w.g + 0.15f);
    // The floating ball's shadow on the floor tile is darker than the tile beside it.
    const Color under = at({0.2f, 0.f, -1.2f});
    // Both points lie on the grass in front of the tile, which begins at z = 3 - 4 = -1, so they
    // share one base colour.
    const Color beside = at({0.9f, 0.f, -2.4f});
    // The margin is on the sum of three channels, about 0.05 for each.
    EXPECT_LT(under.r + under.g + under.b, beside.r + beside.g + beside.b - 0.15f);

    // The colour checks above do not stop the test when they fail, so the picture can still be
    // saved to see what went wrong.
    if (const char* path = std::getenv("FRYLINE_RENDER_DEMO")) {
        EXPECT_TRUE(Screenshot(*m_renderer, path));
        std::printf("render demo: %s, %d draw calls\n", path, m_renderer->DrawCalls());
    }
}

}  // namespace
}  // namespace fry::test
