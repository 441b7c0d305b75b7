// Tests of the drawn interface: a masked window over another one, rendered offscreen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "WindowTestFixture.h"
#include "platform/core/LogCapture.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SdlGlWindow.h"

namespace fry {
namespace {

using test::AlphaWindow;
using test::BetaWindow;

class WindowRenderTest : public test::WindowTest {
protected:
    void SetUp() override {
        LogCapture cap;
        if (!m_window.CreateOffscreen(engine.ScreenWidth(), engine.ScreenHeight()))
            GTEST_SKIP() << "no offscreen GL window";
        auto renderer = std::make_unique<GlRenderer>();
        if (!renderer->Init()) GTEST_SKIP() << "the renderer could not start";
        m_renderer = renderer.get();
        engine.SetRenderer(std::move(renderer));
    }
    void TearDown() override {
        engine.SetRenderer(nullptr);  // its GL objects go before the context
        m_window.Destroy();
    }
    // 0..1 colour at a pixel counted from the bottom-left, as screen positions are.
    Color At(const Image& img, Vec2 p) const {
        const uint8_t* px = img.Pixel(static_cast<int>(p.x), img.height - 1 - static_cast<int>(p.y));
        return Color(px[0], px[1], px[2], px[3]) / 255.f;
    }

    GlRenderer* m_renderer = nullptr;

private:
    SdlGlWindow m_window;
};

void ExpectRgbNear(const Color& actual, const Vec3& expected, const char* where) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 0.03f) << where << " channel " << i;
}

TEST_F(WindowRenderTest, TheMaskDimsEverythingBeneathTheMaskedWindow) {
    const Vec3 sky(0.3f, 0.6f, 0.9f);
    Camera* camera = engine.GetScene().CreateGameObject("Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color(sky, 1.f);
    BetaWindow::Instance()->windowInfo()->mask = true;
    Mgr().OpenWindow<AlphaWindow>();
    Mgr().OpenWindow<BetaWindow>();
    engine.Frame(kStep);

    Image img;
    ASSERT_TRUE(m_renderer->ReadPixels(img));
    if (const char* dir = std::getenv("FRYLINE_SHOT_DIR"))
        Screenshot(*m_renderer, std::string(dir) + "/windows.png");
    // 540 x 960: Alpha's white content is 216 pixels wide, Beta's red one 144, both centred; the mask lets
    // 40 % of what lies beneath through.
    const Vec2 centre(270.f, 480.f);
    const Vec3 red(0xE0 / 255.f, 0x40 / 255.f, 0x40 / 255.f);
    ExpectRgbNear(At(img, centre), red, "Beta's content, above the mask");
    ExpectRgbNear(At(img, centre + Vec2(90.f, 0.f)), Vec3(0.4f), "Alpha's content, beneath the mask");
    ExpectRgbNear(At(img, {20.f, 20.f}), sky * 0.4f, "the background, beneath the mask");

    Mgr().CloseWindow<BetaWindow>();
    engine.Frame(kStep);
    ASSERT_TRUE(m_renderer->ReadPixels(img));
    ExpectRgbNear(At(img, centre + Vec2(90.f, 0.f)), Vec3(1.f), "Alpha's content once the mask is gone");
    ExpectRgbNear(At(img, {20.f, 20.f}), sky, "the background once the mask is gone");
}

}  // namespace
}  // namespace fry
