// Tests of the font file: the game's font is found and covers Chinese and Latin; a missing or damaged file
// is reported and leaves an unloaded font that lays out nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TestFont.h"
#include "platform/core/LogCapture.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"

namespace fry {
namespace {

// The loop walks a UTF-32 literal so that each Chinese character is one element, and glyph index
// 0, which TrueType reserves for a missing glyph, fails the check.
TEST(FontTest, GameFontCoversChineseAndLatin) {
    auto font = test::SharedFont();
    if (!font->IsLoaded()) GTEST_SKIP() << "the game's font is not installed";
    for (char32_t c : std::u32string(U"汽车容量Lv09:$"))
        EXPECT_NE(font->GlyphIndex(c), 0) << uint32_t(c);
    EXPECT_GT(font->AscentEm(), 0.5f);
    EXPECT_LT(font->DescentEm(), 0.f);
    // Rasterizing at 32 px and asking for more than half of that both ways shows that the index
    // leads to a real outline, not to an empty or tiny bitmap.
    const auto bmp = font->Rasterize(font->GlyphIndex(U'汽'), 32.f);
    EXPECT_GT(bmp.width, 16);
    EXPECT_GT(bmp.height, 16);
}

TEST(FontTest, MissingFileIsAnErrorAndDrawsNothing) {
    LogCapture cap;
    auto font = std::make_shared<Font>();
    EXPECT_FALSE(font->LoadFile("/nonexistent/font.ttc"));
    EXPECT_TRUE(cap.Contains(LogLevel::Error,
                             "Font file cannot be read: /nonexistent/font.ttc; text will not be drawn"));
    // The atlas is built on the font that failed to load. Layout has to accept that and report
    // zero lines, although "abc" would fill one line with a usable font.
    GlyphAtlas atlas(font);
    TextSettings s;
    s.rectMax = {100, 100};
    const auto r = TextLayout::Layout(atlas, "abc", s);
    EXPECT_TRUE(r.quads.empty());
    EXPECT_EQ(r.lineCount, 0);
}

TEST(FontTest, DamagedFileIsAnError) {
    const auto path = std::filesystem::temp_directory_path() / "fry_damaged_font.ttf";
    {
        // The inner scope closes the stream, so the bytes are on disk before LoadFile opens the
        // same path.
        std::ofstream out(path, std::ios::binary);
        out << "this is not a font at all, just some text that is long enough";
    }
    LogCapture cap;
    Font font;
    EXPECT_FALSE(font.LoadFile(path.string()));
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_TRUE(cap.ContainsSubstring("is not a TrueType font"));
    std::filesystem::remove(path);
}

TEST(FontTest, EnvironmentVariableOverridesTheFontPath) {
    const char* old = std::getenv("FRYLINE_FONT");
    // The value is copied before setenv runs, because setenv may invalidate the pointer getenv
    // returned. Later on, old is just tested for null, to tell an unset variable from an empty
    // one.
    const std::string saved = old ? old : "";
    setenv("FRYLINE_FONT", "/tmp/fry-no-such-font.ttf", 1);
    EXPECT_EQ(Font::FindDefaultPath(), "/tmp/fry-no-such-font.ttf");
    LogCapture cap;
    Font font;
    EXPECT_FALSE(font.LoadDefault());
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
    if (old)
        setenv("FRYLINE_FONT", saved.c_str(), 1);
    else
        unsetenv("FRYLINE_FONT");
}

}  // namespace
}  // namespace fry
