// Tests of the glyph atlas: Chinese and Latin glyphs land in it as white coverage, sizes share buckets, and
// it grows (moving earlier glyphs' coordinates) or starts afresh when full.
#include <gtest/gtest.h>

#include "TestFont.h"
#include "platform/core/LogCapture.h"
#include "platform/text/GlyphAtlas.h"

namespace fry {
namespace {

class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::SharedFont()->IsLoaded()) GTEST_SKIP() << "the game's font is not installed";
    }
    // Largest coverage inside the glyph's rectangle of the atlas.
    static int MaxCoverage(const GlyphAtlas& atlas, const GlyphAtlas::Glyph& g) {
        const Image& img = atlas.GetImage();
        int best = 0;
        const int x0 = int(g.uvMin.x * img.width + 0.5f), x1 = int(g.uvMax.x * img.width + 0.5f);
        const int y0 = int(g.uvMin.y * img.height + 0.5f), y1 = int(g.uvMax.y * img.height + 0.5f);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                best = std::max<int>(best, img.AlphaAt(x, y));
        return best;
    }
};

TEST_F(GlyphAtlasTest, HoldsChineseAndLatinGlyphsAsCoverage) {
    GlyphAtlas atlas(test::SharedFont());
    const uint64_t v0 = atlas.Version();
    const auto han = atlas.Get(U'汽', 30.f);
    const auto latin = atlas.Get(U'L', 30.f);
    EXPECT_TRUE(han.HasBitmap());
    EXPECT_TRUE(latin.HasBitmap());
    EXPECT_EQ(atlas.GlyphCount(), 2u);
    EXPECT_GT(atlas.Version(), v0);
    EXPECT_EQ(MaxCoverage(atlas, han), 255);
    EXPECT_GT(MaxCoverage(atlas, latin), 200);
    EXPECT_NE(han.uvMin, latin.uvMin);
    // A Chinese character is about an em wide; a capital L narrower.
    EXPECT_NEAR(han.advanceEm, 1.f, 0.1f);
    EXPECT_LT(latin.advanceEm, 0.8f);
}

TEST_F(GlyphAtlasTest, SizesShareFourPixelBucketsAndRepeatsCostNothing) {
    EXPECT_EQ(GlyphAtlas::BucketFor(29.f), 32);
    EXPECT_EQ(GlyphAtlas::BucketFor(32.f), 32);
    EXPECT_EQ(GlyphAtlas::BucketFor(32.5f), 36);
    EXPECT_EQ(GlyphAtlas::BucketFor(2.f), GlyphAtlas::kMinBucket);
    EXPECT_EQ(GlyphAtlas::BucketFor(900.f), GlyphAtlas::kMaxBucket);
    GlyphAtlas atlas(test::SharedFont());
    atlas.Get(U'车', 29.f);
    const uint64_t v = atlas.Version();
    const auto again = atlas.Get(U'车', 31.f);
    EXPECT_EQ(atlas.GlyphCount(), 1u);
    EXPECT_EQ(atlas.Version(), v);
    EXPECT_EQ(again.bucket, 32);
    atlas.Get(U'车', 60.f);
    EXPECT_EQ(atlas.GlyphCount(), 2u);
}

TEST_F(GlyphAtlasTest, BlanksTakeNoPixelsButKeepTheirAdvance) {
    GlyphAtlas atlas(test::SharedFont());
    const uint64_t v = atlas.Version();
    const auto space = atlas.Get(U' ', 30.f);
    EXPECT_FALSE(space.HasBitmap());
    EXPECT_GT(space.advanceEm, 0.1f);
    EXPECT_EQ(atlas.Version(), v);
}

TEST_F(GlyphAtlasTest, GrowsWhenFullAndMovesEarlierCoordinates) {
    GlyphAtlas atlas(test::SharedFont(), 128, 512);
    const auto first = atlas.Get(U'汽', 64.f);
    const uint64_t epoch = atlas.Epoch();
    const uint64_t version = atlas.Version();
    // Big glyphs: four fit across 128 px, so this fills it and more.
    for (char32_t c = 0x4E00; c < 0x4E00 + 24; ++c)
        atlas.Get(c, 64.f);
    EXPECT_GE(atlas.Width(), 256);
    EXPECT_EQ(atlas.Width(), atlas.Height());
    EXPECT_GT(atlas.Epoch(), epoch);
    EXPECT_GT(atlas.Version(), version);
    const auto moved = atlas.Get(U'汽', 64.f);
    EXPECT_FLOAT_EQ(moved.uvMin.x * float(atlas.Width()), first.uvMin.x * 128.f);
    EXPECT_FLOAT_EQ(moved.uvMax.y * float(atlas.Height()), first.uvMax.y * 128.f);
    EXPECT_EQ(MaxCoverage(atlas, moved), 255);  // the pixels came along
}

TEST_F(GlyphAtlasTest, StartsAfreshWhenFullAtItsLargestSize) {
    GlyphAtlas atlas(test::SharedFont(), 128, 128);
    LogCapture cap;
    for (char32_t c = 0x4E00; c < 0x4E00 + 40; ++c)
        atlas.Get(c, 64.f);
    EXPECT_EQ(atlas.Width(), 128);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "Glyph atlas is full at 128 px; starting it afresh"));
    EXPECT_LT(atlas.GlyphCount(), 40u);
    // The newest glyph is still good.
    EXPECT_EQ(MaxCoverage(atlas, atlas.Get(0x4E00 + 39, 64.f)), 255);
}

}  // namespace
}  // namespace fry
