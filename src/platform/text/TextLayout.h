// Lays text out in a rectangle: lines, wrapping (between words, or between any two Chinese characters),
// alignment, line spacing; one textured quad per visible glyph.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/text/GlyphAtlas.h"

namespace fry {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextSettings {
    float fontSize = 14.f;      // em size in layout units
    float pixelsPerUnit = 1.f;  // how many pixels one unit covers on screen: picks the raster size
    float lineSpacing = 1.f;    // multiplies the font's baseline-to-baseline distance
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Wrap lines at the rectangle's width; otherwise lines run past its sides (horizontal overflow). Text
    // taller than the rectangle always runs past it, placed by the vertical alignment.
    bool wrap = false;
    Vec2 rectMin{0.f};  // y up
    Vec2 rectMax{0.f};
};

struct GlyphQuad {
    Vec2 min;  // bottom-left, layout units
    Vec2 max;
    Vec2 uvMin;  // atlas coordinates of the top-left corner
    Vec2 uvMax;
    char32_t codepoint = 0;
    int line = 0;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    int lineCount = 0;
    float width = 0.f;   // the widest line
    float height = 0.f;  // from the first line's ascent to the last line's descent
};

// The working room of a layout: whoever lays text out often (the interface, every frame a number changes)
// keeps one, so that a changed text takes no new memory once the room has grown to its longest text.
struct TextLayoutRoom {
    struct Item {
        char32_t c;
        GlyphAtlas::Glyph glyph;
        float advance;  // layout units
        float kern;     // before this item, layout units
    };
    struct Line {
        size_t begin;
        size_t end;
        float width = 0.f;
    };
    std::u32string codepoints;
    std::vector<Item> items;
    std::vector<Line> lines;
};

class TextLayout {
public:
    // Nothing (no quads, no lines) without a loaded font.
    static TextLayoutResult Layout(GlyphAtlas& atlas, std::string_view utf8, const TextSettings& settings);
    static TextLayoutResult Layout(GlyphAtlas& atlas, std::u32string_view text, const TextSettings& settings);
    // The same into `out`, reusing its quads' room and the working room given.
    static void Layout(GlyphAtlas& atlas, std::string_view utf8, const TextSettings& settings,
                       TextLayoutResult& out, TextLayoutRoom& room);
    static void Layout(GlyphAtlas& atlas, std::u32string_view text, const TextSettings& settings,
                       TextLayoutResult& out, TextLayoutRoom& room);

    // Chinese, Japanese and Korean characters: a line may break before or after any of them.
    static bool IsBreakAnywhere(char32_t c);
    // Closing punctuation that never starts a line.
    static bool IsNoBreakBefore(char32_t c);
};

}  // namespace fry
