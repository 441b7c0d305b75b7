// Tests of text layout: glyph quads per visible character, line breaks, word and Chinese wrapping, line
// spacing and the nine alignments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TestFont.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"

namespace fry {
namespace {

// Each test gets a new atlas over the shared font, so glyphs cached by one test cannot affect
// another, while the font file is read once.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp returns before the atlas is made, and GoogleTest then leaves out the
        // test body, so no test dereferences a null atlas.
        if (!test::SharedFont()->IsLoaded()) GTEST_SKIP() << "the game's font is not installed";
        atlas = std::make_unique<GlyphAtlas>(test::SharedFont());
    }
    // Lays text out at 20 px in a rectangle 200 px high, so the tests turn em metrics into pixels
    // by multiplying by 20. The default width of 1000 px is far more than the short test strings
    // need.
    TextLayoutResult Lay(std::string_view text, float width = 1000.f, bool wrap = false,
                         TextAnchor alignment = TextAnchor::UpperLeft, float lineSpacing = 1.f) {
        TextSettings s;
        s.fontSize = 20.f;
        s.rectMin = {0, 0};
        s.rectMax = {width, 200};
        s.wrap = wrap;
        s.alignment = alignment;
        s.lineSpacing = lineSpacing;
        return TextLayout::Layout(*atlas, text, s);
    }
    // Rebuilds a line from its quads. Spaces have no quad, so "hello world" comes back as
    // "helloworld", and a blank line gives an empty string.
    static std::u32string LineText(const TextLayoutResult& r, int line) {
        std::u32string out;
        for (const auto& q : r.quads)
            if (q.line == line) out.push_back(q.codepoint);
        return out;
    }
    // Y grows upwards, so the smallest min.y is the bottom of the line. A line without quads
    // returns 1e9, so ask only about lines with visible glyphs.
    static float LineBottom(const TextLayoutResult& r, int line) {
        float y = 1e9f;
        for (const auto& q : r.quads)
            if (q.line == line) y = std::min(y, q.min.y);
        return y;
    }
    std::unique_ptr<GlyphAtlas> atlas;
};

TEST_F(TextLayoutTest, OneQuadPerVisibleCharacter) {
    // Nine code points, two of them spaces.
    const auto r = Lay("汽车1 容量: 4");
    EXPECT_EQ(r.quads.size(), 7u);
    EXPECT_EQ(r.lineCount, 1);
    EXPECT_EQ(LineText(r, 0), U"汽车1容量:4");
    // Left to right without overlaps between the wide characters.
    EXPECT_LE(r.quads[0].max.x, r.quads[1].min.x + 0.5f);
    for (const auto& q : r.quads) {
        EXPECT_LT(q.min.x, q.max.x);
        EXPECT_LT(q.uvMin.y, q.uvMax.y);  // the top edge samples the glyph's top row
    }
}

TEST_F(TextLayoutTest, BadBytesShowAsReplacementGlyphs) {
    // The literal is split because a hex escape takes in as many hex digits as follow, and the "b"
    // would become part of it.
    const auto r =
        Lay("a\xFF"
            "b");
    ASSERT_EQ(r.quads.size(), 3u);
    EXPECT_EQ(r.quads[1].codepoint, Utf8::kReplacement);
}

TEST_F(TextLayoutTest, NewlinesStartLinesOneLineHeightApart) {
    const auto one = Lay("Ab\nCd\n\nEf");
    // The two newlines in a row leave an empty third line that still counts: "Ab", "Cd", "", "Ef".
    EXPECT_EQ(one.lineCount, 4);
    EXPECT_EQ(LineText(one, 1), U"Cd");
    EXPECT_EQ(LineText(one, 2), U"");
    const float step = test::SharedFont()->LineHeightEm() * 20.f;
    // Letters without descenders sit on the baseline (give or take a pixel of round-off and overshoot).
    EXPECT_NEAR(LineBottom(one, 0) - LineBottom(one, 1), step, 1.f);
    EXPECT_NEAR(LineBottom(one, 0) - LineBottom(one, 3), 3 * step, 1.f);
    const auto doubled = Lay("Ab\nCd", 1000.f, false, TextAnchor::UpperLeft, 2.f);
    EXPECT_NEAR(LineBottom(doubled, 0) - LineBottom(doubled, 1), 2 * step, 1.f);
}

TEST_F(TextLayoutTest, WrapsBetweenWordsNeverInsideThem) {
    // The limit is measured with the same font instead of being written as a number. One pixel
    // more lets "hello world" fit and leaves no room for "again".
    const float w = Lay("hello world").width;
    const auto r = Lay("hello world again", w + 1.f, true);
    EXPECT_EQ(r.lineCount, 2);
    EXPECT_EQ(LineText(r, 0), U"helloworld");
    EXPECT_EQ(LineText(r, 1), U"again");
    EXPECT_LE(r.width, w + 1.f);
    // Without wrapping the line runs past the rectangle.
    const auto overflow = Lay("hello world again", w + 1.f, false);
    EXPECT_EQ(overflow.lineCount, 1);
    EXPECT_GT(overflow.width, w + 1.f);
}

TEST_F(TextLayoutTest, ChineseWrapsBetweenAnyCharacters) {
    const float three = Lay("汽车容").width;
    // Room for three characters and half a pixel splits the eight characters into 3, 3 and 2.
    const auto r = Lay("汽车容量汽车容量", three + 0.5f, true);
    EXPECT_EQ(r.lineCount, 3);
    EXPECT_EQ(LineText(r, 0), U"汽车容");
    EXPECT_EQ(LineText(r, 1), U"量汽车");
    EXPECT_EQ(LineText(r, 2), U"容量");
    // Closing punctuation stays with the character before it.
    const auto p = Lay("汽车容。量", three + 0.5f, true);
    // The full stop would be the fourth character and would open the second line, so 容 moves down
    // with it and the first line keeps two characters.
    EXPECT_EQ(LineText(p, 0), U"汽车");
    EXPECT_EQ(LineText(p, 1), U"容。量");
}

TEST_F(TextLayoutTest, WordLongerThanTheWidthIsCutByCharacters) {
    const auto r = Lay("abcdefghijklmnop", 60.f, true);
    EXPECT_GT(r.lineCount, 1);
    // All sixteen letters must still have quads: cutting a word moves letters to further lines and
    // drops none.
    EXPECT_EQ(r.quads.size(), 16u);
    for (const auto& q : r.quads)
        EXPECT_LE(q.max.x, 60.f + 2.f);
}

// The column and row are indices for the expected values in the test, so each anchor is stated by
// hand and not derived from the enum's order.
struct AlignCase {
    TextAnchor anchor;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 upper, 1 middle, 2 lower
};

class TextAlignTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, PlacesTheBlockInTheRectangle) {
    const AlignCase c = GetParam();
    TextSettings s;
    s.fontSize = 20.f;
    // The rectangle is 300 by 200 and lies away from the origin, so a layout that ignored rectMin
    // would fail. Its centre is (250, 200).
    s.rectMin = {100, 100};
    s.rectMax = {400, 300};
    s.alignment = c.anchor;
    const auto r = TextLayout::Layout(*atlas, "Mid\nline", s);
    ASSERT_EQ(r.lineCount, 2);
    // The bounds start inside out, so the first quad replaces both corners.
    Vec2 lo(1e9f), hi(-1e9f);
    for (const auto& q : r.quads) {
        lo = glm::min(lo, q.min);
        hi = glm::max(hi, q.max);
    }
    const float slack = 4.f;  // side bearings and the space between ascent and the glyph tops
    const float expectedX[3] = {100.f, 250.f, 400.f};
    // Each column compares the part of the block that its alignment pins: the left edge, the
    // centre or the right edge.
    const float actualX[3] = {lo.x, (lo.x + hi.x) * 0.5f, hi.x};
    EXPECT_NEAR(actualX[c.column], expectedX[c.column], slack);
    const float ascent = test::SharedFont()->AscentEm() * 20.f;
    const float descent = test::SharedFont()->DescentEm() * 20.f;
    // The top of the block is the rectangle's top at 300, half the block's height above the middle
    // at 200, or the full height above the bottom at 100.
    const float top = c.row == 0 ? 300.f : c.row == 1 ? 200.f + r.height * 0.5f : 100.f + r.height;
    // Two lines are one line step between the baselines, plus the ascent above the first and the
    // descent below the last. The descent is negative, so subtracting it adds height.
    EXPECT_NEAR(r.height, test::SharedFont()->LineHeightEm() * 20.f + ascent - descent, 1e-3f);
    EXPECT_LE(hi.y, top + 0.5f);
    // Together with the check before it, this puts the highest glyph edge between the first
    // baseline and the top of the block.
    EXPECT_GE(hi.y, top - ascent);
    EXPECT_GE(lo.y, top - r.height - 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, TextAlignTest,
    ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0}, AlignCase{TextAnchor::UpperCenter, 1, 0},
                      AlignCase{TextAnchor::UpperRight, 2, 0}, AlignCase{TextAnchor::MiddleLeft, 0, 1},
                      AlignCase{TextAnchor::MiddleCenter, 1, 1}, AlignCase{TextAnchor::MiddleRight, 2, 1},
                      AlignCase{TextAnchor::LowerLeft, 0, 2}, AlignCase{TextAnchor::LowerCenter, 1, 2},
                      AlignCase{TextAnchor::LowerRight, 2, 2}));

}  // namespace
}  // namespace fry
