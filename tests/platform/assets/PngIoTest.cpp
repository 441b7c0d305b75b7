// Writing and reading PNG files: exact round trips and refusal of bad input.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "platform/assets/PngIo.h"
#include "platform/core/LogCapture.h"

namespace fry {
namespace {

// Checks that pictures survive a save and a load unchanged, and that bad input is refused with a
// logged error. Pictures are built in memory, written by SavePng into a scratch folder, then read
// back with LoadPng and compared byte for byte. One test also walks the raw file through
// CheckedChunks, because a successful load does not prove the checksums right. The refusal tests
// open a LogCapture just before the calls they watch, so earlier lines do not count.
Image Gradient(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    // Values wrap at 256. The i / 4 term is the pixel number, so each channel grows by 29 from one
    // pixel to the next: the first pixel is 0, 7, 14, 21 and the second 29, 36, 43, 50.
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

Image Noise(int w, int h, uint32_t seed) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (uint8_t& b : img.rgba) {
        seed = seed * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat quickly; the
        // lowest one merely alternates, which would compress. The same seed gives the same picture
        // again.
        b = static_cast<uint8_t>(seed >> 24);
    }
    return img;
}

Image Flat(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    // Green is never set afterwards, so it keeps this zero and each pixel ends as 200, 0, 40, 255.
    img.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        img.rgba[i] = 200, img.rgba[i + 2] = 40, img.rgba[i + 3] = 255;
    return img;
}

// Each chunk's length, type and checksum, as a strict reader checks them (stb_image does not look at them).
std::vector<std::string> CheckedChunks(const std::string& bytes) {
    std::vector<std::string> types;
    size_t at = 8;
    // A chunk takes 12 bytes besides its data: 4 each for length, type and checksum. The walk
    // starts at 8, past the PNG signature.
    while (at + 12 <= bytes.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const uint32_t length = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        // Must come before the checksum, which reads length bytes from the buffer. The single
        // entry returned here fails the caller's minimum of three chunks.
        if (at + 12 + length > bytes.size()) return {"cut short"};
        const unsigned char* c = p + 8 + length;
        const uint32_t stored = uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | c[3];
        // The checksum covers the type and the data but not the length field, hence p + 4 and 4 +
        // length.
        if (stored != crc32(0L, p + 4, 4 + length)) return {"bad checksum"};
        types.emplace_back(bytes.data() + at + 4, 4);
        at += 12 + length;
    }
    if (at != bytes.size()) types.emplace_back("trailing bytes");
    return types;
}

// Pictures whose rows take every filter, and noise that does not compress and so spans several chunks.
TEST(PngIo, EveryKindOfPictureRoundTripsInAWellFormedFile) {
    struct Case {
        const char* name;
        Image image;
        bool severalChunks;
    };
    const Case cases[] = {
        {"one pixel", Gradient(1, 1), false},    {"one row", Gradient(97, 1), false},
        {"one column", Gradient(1, 97), false},  {"flat", Flat(540, 96), false},
        {"gradient", Gradient(301, 203), false}, {"noise", Noise(300, 200, 7), true},
    };
    test::ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.File(std::string(c.name) + ".png");
        ASSERT_TRUE(SavePng(file, c.image));
        EXPECT_FALSE(std::filesystem::exists(file + ".part"));
        std::optional<Image> loaded = LoadPng(file);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->width, c.image.width);
        EXPECT_EQ(loaded->height, c.image.height);
        EXPECT_EQ(loaded->rgba, c.image.rgba);
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::vector<std::string> chunks = CheckedChunks(bytes);
        // Header, one data chunk and end chunk are the least possible. Stopping here also keeps
        // front() and back() off an empty list.
        ASSERT_GE(chunks.size(), 3u);
        EXPECT_EQ(chunks.front(), "IHDR");
        EXPECT_EQ(chunks.back(), "IEND");
        for (size_t i = 1; i + 1 < chunks.size(); ++i)
            EXPECT_EQ(chunks[i], "IDAT");
        // More than three chunks means more than one IDAT. What counts is the compressed size: the
        // flat picture holds 207360 raw bytes and still fits in one.
        EXPECT_EQ(chunks.size() > 3, c.severalChunks);
    }
}

// A new picture replaces an older one of the same name whole.
TEST(PngIo, SavingOverAPictureReplacesIt) {
    test::ScratchDir dir;
    const std::string file = dir.File("shot.png");
    ASSERT_TRUE(SavePng(file, Noise(40, 30, 1)));
    ASSERT_TRUE(SavePng(file, Gradient(3, 2)));
    std::optional<Image> loaded = LoadPng(file);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->rgba, Gradient(3, 2).rgba);
}

TEST(PngIo, MissingFileIsLogged) {
    test::ScratchDir dir;
    LogCapture cap;
    EXPECT_FALSE(LoadPng(dir.File("none.png")).has_value());
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Could not open PNG file " + dir.File("none.png")));
}

TEST(PngIo, ImageOverTheSizeLimitIsRefused) {
    test::ScratchDir dir;
    // Saving has no such limit, so the writer itself can supply the oversized file that the loader
    // must refuse.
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
    // A 4x4 picture needs 64 bytes; this leaves 63, so size and pixel data disagree.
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
