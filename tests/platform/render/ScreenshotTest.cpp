// Tests of screenshots: an upright PNG of the last frame, and clear failures without one.
#include "platform/render/Screenshot.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <filesystem>

#include "GlTestFixture.h"
#include "platform/render/NullRenderer.h"

namespace fry::test {
namespace {

// Renders a frame with a red corner mark over a blue camera background, saves it with Screenshot
// and decodes the PNG again to compare its size and row order. The two failure cases expect false
// plus an error that LogCapture has collected, one for a path that cannot be opened and one for a
// renderer that draws nothing. Output names carry the process id, so test processes running side
// by side do not overwrite each other's files.
std::string TempPng(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string(name) + "_" + std::to_string(getpid()) + ".png"))
        .string();
}

using ScreenshotTest = GlFixture;

TEST_F(ScreenshotTest, WritesTheFrameUprightAtItsSize) {
    AddCamera({0, 0, -5}, {0, 0, 0}, Color(0.f, 0.f, 1.f, 1.f));
    // A red mark in the top-left corner of the screen (screen y runs up).
    UIDrawList list;
    UIDrawBatch b;
    const Color red(1.f, 0.f, 0.f, 1.f);
    const float top = float(kHeight);
    // Two triangles cover x from 0 to 10 and the top 10 rows, so the pixel at (3, 3) falls well
    // inside the mark.
    b.vertices = {{{0, top - 10, 0}, {0, 0}, red}, {{10, top - 10, 0}, {0, 0}, red},
                  {{10, top, 0}, {0, 0}, red},     {{0, top - 10, 0}, {0, 0}, red},
                  {{10, top, 0}, {0, 0}, red},     {{0, top, 0}, {0, 0}, red}};
    list.batches.push_back(b);
    renderer->Render(scene, {list}, kWidth, kHeight);

    const std::string path = TempPng("fry_screenshot");
    ASSERT_TRUE(Screenshot(*renderer, path));
    int w = 0, h = 0, n = 0;
    // The final 4 asks for four channels whatever the file holds, which the pixel offset below
    // relies on; n receives the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    auto pixel = [&](int x, int y) { return data + (static_cast<size_t>(y) * w + x) * 4; };
    EXPECT_GT(pixel(3, 3)[0], 250);  // the PNG's first row is the top of the screen
    EXPECT_LT(pixel(3, 3)[2], 5);
    // In a flipped image the red mark would turn up here.
    EXPECT_GT(pixel(3, h - 4)[2], 250);
    EXPECT_LT(pixel(3, h - 4)[0], 5);
    stbi_image_free(data);
    std::filesystem::remove(path);
}

TEST_F(ScreenshotTest, UnwritablePathIsReported) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    renderer->Render(scene, {}, kWidth, kHeight);
    LogCapture cap;
    EXPECT_FALSE(Screenshot(*renderer, "/nonexistent-dir/shot.png"));
    EXPECT_TRUE(
        cap.Contains(LogLevel::Error, "Screenshot could not be written to /nonexistent-dir/shot.png"));
}

TEST(ScreenshotWithoutPicturesTest, RendererWithNoFrameIsReported) {
    NullRenderer none;
    Scene scene;
    none.Render(scene, {}, 10, 10);
    // The frame is counted, so the refusal below is about missing pixels and not a missing Render
    // call.
    EXPECT_EQ(none.Frames(), 1);
    EXPECT_EQ(none.DrawCalls(), 0);
    LogCapture cap;
    EXPECT_FALSE(Screenshot(none, TempPng("fry_null")));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Screenshot not taken: the renderer has no frame to read"));
}

}  // namespace
}  // namespace fry::test
