// Tests of pictures taken on a surface too small to hold them: the renderer's own frame target holds the
// whole screen, upright, at every size and edge smoothing, as the screen changes size.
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

    // One renderer per way, kept while the screen changes size: its targets are made again each time (the
    // plain one behind the smoothed one only once a frame is read back). Odd heights leave a middle row that
    // turning the picture upright must not disturb.
    const glm::ivec2 sizes[] = {{540, 960}, {181, 321}, {1080, 2340}, {540, 960}};
    for (int samples : {1, 4}) {
        for (bool present : {false, true}) {
            GlRendererOptions options;
            options.msaaSamples = samples;
            options.presentToWindow = present;
            GlRenderer renderer(options);
            ASSERT_TRUE(renderer.Init());
            for (const glm::ivec2 size : sizes) {
                SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + ", samples " +
                             std::to_string(samples) + (present ? ", presented" : ", kept"));
                Scene scene;
                GameObject* go = scene.CreateGameObject("Camera");
                go->transform().SetPosition({0, 0, -6});
                go->transform().LookAt({0, 0, 0});
                Camera* cam = go->AddComponent<Camera>();
                cam->backgroundColor = kBackground;
                cam->SetPixelSize(size.x, size.y);
                MeshRenderer* ball = scene.CreateGameObject("Ball")->AddComponent<MeshRenderer>();
                ball->mesh = Primitive::Sphere;
                ball->size = Vec3(0.5f);
                ball->color = kGreen;
                ball->unlit = true;

                const float w = float(size.x), h = float(size.y);
                // Top-left red, bottom-right blue, a green ball in the middle, the rest background.
                UIDrawList list;
                list.batches = {Rect(0, h - 10, 10, h, kRed), Rect(w - 10, 0, w, 10, kBlue)};
                renderer.Render(scene, {list}, size.x, size.y);
                Image img;
                ASSERT_TRUE(renderer.ReadPixels(img));
                ASSERT_EQ(img.width, size.x);
                ASSERT_EQ(img.height, size.y);
                EXPECT_TRUE(ColorNear(GlFixture::At(img, 2, h - 2), kRed));
                EXPECT_TRUE(ColorNear(GlFixture::At(img, w - 2, 2), kBlue));
                EXPECT_TRUE(ColorNear(GlFixture::At(img, w / 2, h / 2), kGreen));
                EXPECT_TRUE(ColorNear(GlFixture::At(img, w - 2, h - 2), kBackground));
                EXPECT_TRUE(ColorNear(GlFixture::At(img, 2, 2), kBackground));
                EXPECT_TRUE(ColorNear(GlFixture::At(img, w / 2, 20), kBackground));
            }
        }
    }
}

}  // namespace
}  // namespace fry::test
