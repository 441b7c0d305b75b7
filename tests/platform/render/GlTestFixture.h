// A small offscreen GL window, renderer and scene for the render tests; skips where no context can be had.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SdlGlWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fry::test {

// Gives a render test an offscreen window with a GL context, a started renderer and an empty
// scene. SetUp skips the test, quoting what was logged, when the window or the renderer cannot
// start. A test fills the scene through AddCamera and AddMesh, draws and reads it back with Frame,
// then checks pixels with At and ColorNear. Window, cameras and frames share kWidth and kHeight,
// so positions agree between them.
class GlFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 320;

    void SetUp() override {
        LogCapture cap;
        if (!m_window.CreateOffscreen(kWidth, kHeight))
            GTEST_SKIP() << "no offscreen GL window: " << Reason(cap);
        renderer = std::make_unique<GlRenderer>();
        if (!renderer->Init()) GTEST_SKIP() << "the renderer could not start: " << Reason(cap);
    }
    // Runs after a skipped SetUp too, so the renderer may still be null here; resetting a null
    // unique_ptr does nothing.
    void TearDown() override {
        renderer.reset();  // its GL objects go before the context
        m_window.Destroy();
    }

    Image Frame(const std::vector<UIDrawList>& lists = {}) {
        renderer->Render(scene, lists, kWidth, kHeight);
        Image img;
        EXPECT_TRUE(renderer->ReadPixels(img));
        return img;
    }

public:
    // 0..1 colour at a pixel counted from the bottom-left, as screen positions are.
    static Color At(const Image& img, float x, float yFromBottom) {
        const int px = std::clamp(static_cast<int>(x), 0, img.width - 1);
        // Image rows run from the top, so the height is flipped: in a 320-row image yFromBottom 0
        // gives row 319, and 320 gives -1, clamped to row 0.
        const int py = std::clamp(img.height - 1 - static_cast<int>(yFromBottom), 0, img.height - 1);
        const uint8_t* p = img.Pixel(px, py);
        return Color(p[0], p[1], p[2], p[3]) / 255.f;
    }

protected:
    Camera* AddCamera(const Vec3& position, const Vec3& target,
                      const Color& background = {0.2f, 0.3f, 0.4f, 1.f}) {
        GameObject* go = scene.CreateGameObject("Camera");
        go->transform().SetPosition(position);
        // With the target on the camera there is no direction to face, so the rotation stays as
        // created.
        if (glm::length(target - position) > 1e-4f) go->transform().LookAt(target);
        Camera* cam = go->AddComponent<Camera>();
        cam->backgroundColor = background;
        cam->SetPixelSize(kWidth, kHeight);
        return cam;
    }

    MeshRenderer* AddMesh(Primitive shape, const Vec3& position, const Color& color,
                          const Vec3& size = Vec3(1.f), bool unlit = true) {
        GameObject* go = scene.CreateGameObject("Mesh");
        go->transform().SetPosition(position);
        MeshRenderer* mr = go->AddComponent<MeshRenderer>();
        mr->mesh = shape;
        mr->size = size;
        mr->color = color;
        mr->unlit = unlit;
        return mr;
    }

    Scene scene;
    std::unique_ptr<GlRenderer> renderer;

private:
    static std::string Reason(const LogCapture& cap) {
        std::string out;
        for (const auto& line : cap.Lines())
            out += line.text + "; ";
        return out.empty() ? "no reason logged" : out;
    }
    // Declared last, so member order alone would destroy it before the renderer; TearDown
    // therefore resets the renderer by hand.
    SdlGlWindow m_window;
};

// Every channel within eps (of 1).
inline ::testing::AssertionResult ColorNear(const Color& actual, const Color& expected,
                                            float eps = 3.f / 255.f) {
    // Red, green and blue only: alpha is not compared. The default eps allows three 8-bit steps,
    // so an expected 51/255 passes up to about 54/255.
    for (int i = 0; i < 3; ++i) {
        if (std::abs(actual[i] - expected[i]) > eps) {
            return ::testing::AssertionFailure()
                   << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ") is not ("
                   << expected.r << ", " << expected.g << ", " << expected.b << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace fry::test
