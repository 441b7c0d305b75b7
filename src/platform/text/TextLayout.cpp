// Text layout: line breaking, alignment and glyph quads.
#include "platform/text/TextLayout.h"

#include <algorithm>

#include "platform/text/GlyphAtlas.h"
#include "platform/text/Utf8.h"

namespace fry {

namespace {

using Item = TextLayoutRoom::Item;
using Line = TextLayoutRoom::Line;

// Turns text into positioned glyph quads in one pass over shared working buffers. Layout decodes
// UTF-8 if needed, fetches a glyph with advance and kerning for each character, splits the items
// into paragraphs at newlines and lets BreakParagraph cut those into lines. It then measures the
// lines, places the block by its anchor and walks a pen along each line to emit quads. Lines are
// index ranges into the items, so the items must stay unchanged once breaking begins. Kerning
// before a line's first item is ignored in breaking, measuring and placing alike, which keeps the
// three in agreement.
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}

// Opening brackets and quotes stay with what follows them, so that they do not end a line.
bool IsNoBreakAfter(char32_t c) {
    switch (c) {
        case '(':
        case '[':
        case '{':
        case 0x201C:
        case 0x2018:
        case 0xFF08:
        case 0x300A:
        case 0x300C:
        case 0x300E:
        case 0x3010:
        case 0xFF3B:
        case 0xFF5B:
            return true;
        default:
            return false;
    }
}

// Needs i >= 1, as it looks at the pair around the gap.
bool CanBreakBefore(const std::vector<Item>& items, size_t i) {
    const char32_t prev = items[i - 1].c;
    const char32_t cur = items[i].c;
    // The prohibitions come first because full-width punctuation also lies in the break-anywhere
    // ranges. Refusing a break before a space keeps spaces at the end of the line they follow.
    if (IsSpace(cur) || TextLayout::IsNoBreakBefore(cur) || IsNoBreakAfter(prev)) return false;
    if (IsSpace(prev)) return true;
    return TextLayout::IsBreakAnywhere(cur) || TextLayout::IsBreakAnywhere(prev);
}

// Splits the half-open range [a, b) greedily. With a limit of 50 and every advance 10, "abcd efgh"
// fills 50 with "abcd "; the 'e' would reach 60, so the line ends at index 5 and the next starts
// with 'e'.
void BreakParagraph(const std::vector<Item>& items, size_t a, size_t b, bool wrap, float limit,
                    std::vector<Line>& lines) {
    if (!wrap || limit <= 0.f) {
        lines.push_back({a, b});
        return;
    }
    size_t start = a;
    // The body runs at least once, so an empty paragraph still yields an empty line and blank
    // lines keep their height.
    do {
        float x = 0.f;
        // Zero means no break found yet: real breaks are greater than start.
        size_t lastBreak = 0;
        size_t end = b;
        for (size_t i = start; i < b; ++i) {
            if (i > start && CanBreakBefore(items, i)) lastBreak = i;
            const float adv = items[i].advance + (i > start ? items[i].kern : 0.f);
            // Spaces may hang past the edge; a visible glyph past it starts a new line.
            if (i > start && !IsSpace(items[i].c) && x + adv > limit + 1e-3f) {
                // Without a permitted break, a long word is cut right before the glyph that
                // overflows.
                end = lastBreak > start ? lastBreak : i;
                break;
            }
            x += adv;
        }
        lines.push_back({start, end});
        start = end;
        if (start < b)
            while (start < b && IsSpace(items[start].c))
                ++start;
    } while (start < b);
}

}  // namespace

bool TextLayout::IsBreakAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

// Removes the break opportunity before these characters, so the preceding one moves down with
// them. With three characters of width 10 and a limit of 20, "中文。" becomes "中" and "文。".
// BreakParagraph's forced cut does not consult this list.
bool TextLayout::IsNoBreakBefore(char32_t c) {
    switch (c) {
        case ',':
        case '.':
        case '!':
        case '?':
        case ';':
        case ':':
        case ')':
        case ']':
        case '}':
        case '%':
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1B:
        case 0xFF1A:
        case 0xFF09:
        case 0x300B:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x201D:
        case 0x2019:
        case 0x2026:
        case 0xFF3D:
        case 0xFF5D:
        case 0x30FC:
            return true;
        default:
            return false;
    }
}

// Uses a fresh result and room on each call; frequent callers can avoid those allocations with the
// overloads that take both.
TextLayoutResult TextLayout::Layout(GlyphAtlas& atlas, std::string_view utf8, const TextSettings& settings) {
    TextLayoutResult result;
    TextLayoutRoom room;
    Layout(atlas, utf8, settings, result, room);
    return result;
}

TextLayoutResult TextLayout::Layout(GlyphAtlas& atlas, std::u32string_view text,
                                    const TextSettings& settings) {
    TextLayoutResult result;
    TextLayoutRoom room;
    Layout(atlas, text, settings, result, room);
    return result;
}

void TextLayout::Layout(GlyphAtlas& atlas, std::string_view utf8, const TextSettings& settings,
                        TextLayoutResult& out, TextLayoutRoom& room) {
    // The view passed on points into room.codepoints, which the other overload leaves alone while
    // it fills items and lines.
    Utf8::Decode(utf8, room.codepoints);
    Layout(atlas, std::u32string_view(room.codepoints), settings, out, room);
}

void TextLayout::Layout(GlyphAtlas& atlas, std::u32string_view text, const TextSettings& s,
                        TextLayoutResult& result, TextLayoutRoom& room) {
    // Cleared before the early return, so a reused result does not keep the previous text's quads.
    result.quads.clear();
    result.lineCount = 0;
    result.width = 0.f;
    result.height = 0.f;
    const Font* font = atlas.GetFont();
    if (!atlas.HasFont() || !(s.fontSize > 0.f) || text.empty()) return;
    const float size = s.fontSize;
    // The raster size follows screen pixels, while positions stay in layout units. The floor keeps
    // a zero or negative scale from producing a size of zero or less.
    const float px = size * std::max(s.pixelsPerUnit, 1e-3f);

    std::vector<Item>& items = room.items;
    items.reserve(text.size());
    // Every glyph may show; room to spare for a text that grows a little.
    if (result.quads.capacity() < text.size()) result.quads.reserve(text.size() + text.size() / 2);
    // A glyph added late in the text may grow the atlas and move the earlier ones: then ask again (all are
    // in the atlas by then, so the second round finds them where they stay).
    for (int attempt = 0; attempt < 3; ++attempt) {
        const uint64_t epoch = atlas.Epoch();
        items.clear();
        int prevGlyph = 0;
        for (char32_t c : text) {
            // Dropping carriage returns makes "\r\n" count as one line break.
            if (c == '\r') continue;
            if (c == '\n') {
                // The newline stays as an item to mark the paragraph's end. Resetting prevGlyph
                // stops kerning across it.
                items.push_back({c, {}, 0.f, 0.f});
                prevGlyph = 0;
                continue;
            }
            // A tab borrows the space's glyph and takes four times its advance.
            const GlyphAtlas::Glyph g = atlas.Get(c == '\t' ? U' ' : c, px);
            float advance = g.advanceEm * size;
            if (c == '\t') advance *= 4.f;
            items.push_back({c, g, advance, font->KerningEm(prevGlyph, g.glyphIndex) * size});
            prevGlyph = g.glyphIndex;
        }
        if (atlas.Epoch() == epoch) break;
    }

    const float limit = s.rectMax.x - s.rectMin.x;
    std::vector<Line>& lines = room.lines;
    lines.clear();
    size_t start = 0;
    // Running one step past the last item closes the final paragraph. It also gives at least one
    // line, so lines.size() - 1 below cannot wrap around; "a\n" gives two lines, the second empty.
    for (size_t i = 0; i <= items.size(); ++i) {
        if (i == items.size() || items[i].c == '\n') {
            BreakParagraph(items, start, i, s.wrap, limit, lines);
            start = i + 1;
        }
    }
    for (Line& line : lines) {
        // Centred and right-aligned lines are thus placed by their visible text, even where spaces
        // hang past the edge.
        size_t last = line.end;
        while (last > line.begin && IsSpace(items[last - 1].c))
            --last;  // trailing blanks do not count
        float w = 0.f;
        for (size_t i = line.begin; i < last; ++i)
            w += items[i].advance + (i > line.begin ? items[i].kern : 0.f);
        line.width = w;
        result.width = std::max(result.width, w);
    }

    const float ascent = font->AscentEm() * size;
    const float descent = font->DescentEm() * size;
    const float lineHeight = font->LineHeightEm() * size * s.lineSpacing;
    result.lineCount = static_cast<int>(lines.size());
    // Line spacing applies only between baselines. With line height 22, ascent 18 and descent -4,
    // three lines take 2 * 22 + 22 = 66.
    result.height = float(lines.size() - 1) * lineHeight + (ascent - descent);

    // Relies on TextAnchor listing its values row by row, three to a row: LowerCenter is 7, giving
    // row 2 and column 1.
    const int a = static_cast<int>(s.alignment);
    const int row = a / 3;  // 0 upper, 1 middle, 2 lower
    const int col = a % 3;  // 0 left, 1 center, 2 right
    // y points up, so the block hangs down from top. In a rectangle from 0 to 100, a height of 66
    // gives top 100, 83 or 66 for upper, middle and lower.
    float top = s.rectMax.y;
    if (row == 1) top = (s.rectMin.y + s.rectMax.y) * 0.5f + result.height * 0.5f;
    if (row == 2) top = s.rectMin.y + result.height;

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        // The first baseline lies one ascent below the top, and later ones step downwards.
        const float baseline = top - ascent - float(li) * lineHeight;
        float pen = s.rectMin.x;
        if (col == 1) pen = (s.rectMin.x + s.rectMax.x) * 0.5f - line.width * 0.5f;
        if (col == 2) pen = s.rectMax.x - line.width;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Item& it = items[i];
            if (i > line.begin) pen += it.kern;
            if (it.glyph.HasBitmap()) {
                // Converts bucket pixels to layout units. A size of 15 at 2 pixels per unit asks
                // for 30, gets bucket 32, and is scaled by 15 / 32.
                const float k = size / float(it.glyph.bucket);
                GlyphQuad q;
                q.min = Vec2(pen, baseline) + it.glyph.boxMin * k;
                q.max = Vec2(pen, baseline) + it.glyph.boxMax * k;
                // uvMin belongs to the top-left corner while q.min is the bottom-left, so whoever
                // draws the quad must pair uvMin.y with max.y.
                q.uvMin = it.glyph.uvMin;
                q.uvMax = it.glyph.uvMax;
                q.codepoint = it.c;
                q.line = static_cast<int>(li);
                result.quads.push_back(q);
            }
            // Blanks emit no quad but still move the pen.
            pen += it.advance;
        }
    }
}

}  // namespace fry
