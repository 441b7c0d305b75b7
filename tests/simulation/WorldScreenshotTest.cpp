// Pictures of the world rendered offscreen: a fresh world framed by the start camera, and a world with two
// floors after two minutes of play. The files go to FRYLINE_SCREENSHOT_DIR (else the test's temporary
// folder).
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "SimulationTestBase.h"
#include "economy/factory/FactoryInfo.h"
#include "platform/core/LogCapture.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SdlGlWindow.h"

namespace fry::test {
namespace {

class WorldScreenshotTest : public SimulationTest {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        SimulationTest::SetUp();
        engine->SetScreenSize(kWidth, kHeight);
        GameObject* cam = engine->GetScene().CreateGameObject("Main Camera");
        camera = cam->AddComponent<Camera>();
        camera->isMain = true;
        camera->fieldOfView = 60.f;
        camera->gradient = true;
        camera->backgroundColor = Color(0x7E / 255.f, 0xC8 / 255.f, 0xF0 / 255.f, 1.f);
        camera->backgroundBottom = Color(0xE9 / 255.f, 0xF5 / 255.f, 0xFB / 255.f, 1.f);
        // The game's own sun (Scene/Main.json): tops and the sides facing the camera show their own colour.
        Light* sun = engine->GetScene().CreateGameObject("Sun")->AddComponent<Light>();
        sun->direction = Vec3(0.79f, -1.f, 1.23f);
        sun->intensity = 0.743f;
        sun->color = Color(1.f, 0xEC / 255.f, 0xC3 / 255.f, 1.f);
        sun->ambient = Color(0x94 / 255.f, 0x9C / 255.f, 0xAD / 255.f, 1.f);
    }
    void TearDown() override {
        engine->SetRenderer(nullptr);
        m_window.reset();
        SimulationTest::TearDown();
    }
    // Starts the renderer (skips the test where no GL context can be had), draws one frame and saves it.
    void Shoot(const std::string& name, const Vec3& position) {
        camera->transform().SetPosition(position);
        camera->transform().SetEulerAngles(Vec3(60.f, 0.f, 0.f));
        LogCapture cap;
        m_window = std::make_unique<SdlGlWindow>();
        if (!m_window->CreateOffscreen(kWidth, kHeight)) GTEST_SKIP() << "no offscreen GL window";
        auto renderer = std::make_unique<GlRenderer>();
        if (!renderer->Init()) GTEST_SKIP() << "the renderer could not start";
        engine->SetRenderer(std::move(renderer));
        Step();
        const char* dir = std::getenv("FRYLINE_SCREENSHOT_DIR");
        const std::string path = (dir ? std::string(dir) : ::testing::TempDir()) + "/" + name;
        ASSERT_TRUE(Screenshot(*engine->GetRenderer(), path)) << path;
        Image picture;
        ASSERT_TRUE(engine->GetRenderer()->ReadPixels(picture));
        image = picture;
    }
    // The colour at the place of a world point on the picture, 0..1.
    Color At(const Vec3& world) const {
        const Vec3 s = camera->WorldToScreenPoint(world);
        const int x = std::clamp(static_cast<int>(s.x), 0, image.width - 1);
        const int y = std::clamp(image.height - 1 - static_cast<int>(s.y), 0, image.height - 1);
        const uint8_t* p = image.Pixel(x, y);
        return Color(p[0], p[1], p[2], p[3]) / 255.f;
    }

    Camera* camera = nullptr;
    Image image;

private:
    std::unique_ptr<SdlGlWindow> m_window;
};

TEST_F(WorldScreenshotTest, AFreshWorldShowsTheStartMachineInTheMiddleOfTheStartView) {
    Start();
    Frames(10);
    Shoot("fresh_world.png", Vec3(0.f, 13.7f, 13.2f));
    if (HasFatalFailure() || IsSkipped()) return;
    // The start machine's purple body at the lower left of its front, and the middle of the screen near it.
    const Color body = At(Vec3(-0.85f, 0.25f, 20.5f));
    EXPECT_GT(body.b, body.g);
    EXPECT_GT(body.r, body.g);
    const Vec3 centre = camera->WorldToViewportPoint(Vec3(0.f, 0.f, 21.3f));
    EXPECT_NEAR(centre.x, 0.5f, 0.05f);
    EXPECT_NEAR(centre.y, 0.5f, 0.12f);
    // Under the sun the flat ground keeps its colour instead of washing out: green grass beside the lane and
    // a grey lane that is not white.
    const Color grass = At(Vec3(6.f, 0.f, 23.f));
    EXPECT_GT(grass.g, grass.r + 0.1f);
    EXPECT_GT(grass.g, grass.b + 0.1f);
    EXPECT_LT(grass.g, 0.95f);
    const Color lane = At(Vec3(-1.2f, 0.02f, 18.f));
    EXPECT_LT(std::max({lane.r, lane.g, lane.b}), 0.9f);
}

TEST_F(WorldScreenshotTest, AWorldWithTwoFloorsAfterTwoMinutesHasPiecesMachinesAndPorters) {
    Start([] {
        UnlockFloors(2);
        Factory().SetStartLevel(8);
        Factory().InfoList()[0]->SetLevel(12);
    });
    Factory().RefreshCreateTime();
    Seconds(120.f);
    EXPECT_GT(LivePieces(), 3);
    Shoot("two_floors_two_minutes.png", Vec3(0.f, 13.7f, -6.f));
    if (HasFatalFailure() || IsSkipped()) return;
    // The belt's end has moved two floors down and the yard with it.
    EXPECT_NEAR(BeltV().finish()->Position().z, 1.f, 1e-4f);
    EXPECT_NEAR(View().carView.itemGO->transform().Position().z, -5.f, 1e-4f);
    // Each floor shows its line's colour on the picture: the cutting floor red, the dusting floor blue.
    const Color cut = At(Vec3(2.2f, 0.04f, 15.f));
    EXPECT_GT(cut.r, cut.b + 0.15f);
    const Color dusting = At(Vec3(2.2f, 0.04f, 9.f));
    EXPECT_GT(dusting.b, dusting.r + 0.15f);
}

}  // namespace
}  // namespace fry::test
