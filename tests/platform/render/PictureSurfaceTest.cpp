// Tests of pictures taken on a surface too small to hold them: the renderer's own frame target holds the
// whole screen, upright, at every size and edge smoothing.
#include <gtest/gtest.h>

#include <memory>

#include "GlTestFixture.h"

namespace fry::test {
namespace {

const Color kBackground{0.2f, 0.3f, 0.4f, 1.f};
const Color kRed{1.f, 0.f, 0.f, 1.f};
const Color kBlue{0.f, 0.f, 1.f, 1.f};
const Color kGreen{0.f, 1.f, 0.f, 1.f};

UIDrawBatch Rect(float x0, float y0, float x1, float y1, const Color& c) {
    UIDrawBatch b;
    const UIVertex bl{{x0, y0, 0}, {0, 1}, c}, br{{x1, y0, 0}, {1, 1}, c}, tr{{x1, y1, 0}, {1, 0}, c},
        tl{{x0, y1, 0}, {0, 0}, c};
    b.vertices = {bl, br, tr, bl, tr, tl};
    return b;
}

TEST(PictureSurfaceTest, WholeScreenReadsBackUprightFromAFewPixelSurface) {
    SdlGlWindow window;
    if (!window.CreateForPictures()) GTEST_SKIP() << "no offscreen GL window here";
    // The surface takes no frame-sized buffers: far smaller than any screen, and colour only.
    EXPECT_LE(window.DrawableSize().x, SdlGlWindow::kPictureSurfaceSide);
    GLint depthBits = -1;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_EQ(depthBits, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    struct Case {
        int width, height, samples;
    };
    // Odd heights leave a middle row that turning the picture upright must not disturb.
    const Case cases[] = {{540, 960, 1}, {540, 960, 4}, {181, 321, 1}, {181, 321, 4}, {1080, 2340, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                     std::to_string(c.samples));
        Scene scene;
        GameObject* go = scene.CreateGameObject("Camera");
        go->transform().SetPosition({0, 0, -6});
        go->transform().LookAt({0, 0, 0});
        Camera* cam = go->AddComponent<Camera>();
        cam->backgroundColor = kBackground;
        cam->SetPixelSize(c.width, c.height);
        GameObject* ball = scene.CreateGameObject("Ball");
        MeshRenderer* mr = ball->AddComponent<MeshRenderer>();
        mr->mesh = Primitive::Sphere;
        mr->size = Vec3(0.5f);
        mr->color = kGreen;
        mr->unlit = true;

        GlRendererOptions options;
        options.msaaSamples = c.samples;
        options.presentToWindow = false;
        GlRenderer renderer(options);
        ASSERT_TRUE(renderer.Init());
        const float w = float(c.width), h = float(c.height);
        // Top-left red, bottom-right blue, a green ball in the middle of the screen, the rest background.
        UIDrawList list;
        list.batches = {Rect(0, h - 10, 10, h, kRed), Rect(w - 10, 0, w, 10, kBlue)};
        renderer.Render(scene, {list}, c.width, c.height);
        Image img;
        ASSERT_TRUE(renderer.ReadPixels(img));
        ASSERT_EQ(img.width, c.width);
        ASSERT_EQ(img.height, c.height);
        EXPECT_TRUE(ColorNear(GlFixture::At(img, 2, h - 2), kRed));
        EXPECT_TRUE(ColorNear(GlFixture::At(img, w - 2, 2), kBlue));
        EXPECT_TRUE(ColorNear(GlFixture::At(img, w / 2, h / 2), kGreen));
        EXPECT_TRUE(ColorNear(GlFixture::At(img, w - 2, h - 2), kBackground));
        EXPECT_TRUE(ColorNear(GlFixture::At(img, 2, 2), kBackground));
        EXPECT_TRUE(ColorNear(GlFixture::At(img, w / 2, 20), kBackground));
    }
}

}  // namespace
}  // namespace fry::test
