// Writing and reading PNG files: exact round trips and refusal of bad input.
#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "platform/assets/PngIo.h"
#include "platform/core/LogCapture.h"

namespace fry {
namespace {

Image Gradient(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < img.rgba.size(); ++i)
        img.rgba[i] = static_cast<uint8_t>(i * 7 + i / 4);
    return img;
}

TEST(PngIo, SavedImageLoadsBackExactly) {
    test::ScratchDir dir;
    const Image original = Gradient(5, 4);
    ASSERT_TRUE(SavePng(dir.File("shot.png"), original));
    std::optional<Image> loaded = LoadPng(dir.File("shot.png"));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width, 5);
    EXPECT_EQ(loaded->height, 4);
    EXPECT_EQ(loaded->rgba, original.rgba);
}

TEST(PngIo, MissingFileIsLogged) {
    test::ScratchDir dir;
    LogCapture cap;
    EXPECT_FALSE(LoadPng(dir.File("none.png")).has_value());
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Could not open PNG file " + dir.File("none.png")));
}

TEST(PngIo, ImageOverTheSizeLimitIsRefused) {
    test::ScratchDir dir;
    ASSERT_TRUE(SavePng(dir.File("wide.png"), Gradient(kMaxPngSide + 1, 1)));
    LogCapture cap;
    EXPECT_FALSE(LoadPng(dir.File("wide.png")).has_value());
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "PNG file " + dir.File("wide.png") +
                                                  ": image size 8193x1 is out of "
                                                  "range (at most 8192 a side)"));
}

TEST(PngIo, InconsistentImageIsNotWritten) {
    test::ScratchDir dir;
    Image bad = Gradient(4, 4);
    bad.rgba.pop_back();
    LogCapture cap;
    EXPECT_FALSE(SavePng(dir.File("bad.png"), bad));
    EXPECT_FALSE(SavePng(dir.File("empty.png"), Image{}));
    EXPECT_EQ(cap.Count(LogLevel::Error), 2);
    EXPECT_FALSE(std::filesystem::exists(dir.File("bad.png")));
}

TEST(PngIo, UnwritablePlaceIsLogged) {
    test::ScratchDir dir;
    LogCapture cap;
    EXPECT_FALSE(SavePng(dir.File("no/such/folder/x.png"), Gradient(1, 1)));
    EXPECT_TRUE(
        cap.Contains(LogLevel::Error, "Could not write PNG file " + dir.File("no/such/folder/x.png")));
}

}  // namespace
}  // namespace fry
