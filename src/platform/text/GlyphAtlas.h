// The glyph atlas: one texture holding every glyph drawn so far, rasterised on first use, growing as needed.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Image.h"
#include "platform/text/Font.h"

namespace fry {

// The glyph coverage in one channel, drawn as white with it as alpha, so a vertex colour tints the text.
// Glyphs are rasterised at a few size buckets (4 px steps) and scaled to the exact size, which keeps edges
// sharp without filling the atlas with every size in use. When the atlas runs out of room it doubles (up to
// its maximum side); at the maximum it starts afresh. Either way the texture coordinates of earlier glyphs
// change, and Epoch() tells.
class GlyphAtlas : public TextureSource {
public:
    static constexpr int kBucketStep = 4;
    static constexpr int kMinBucket = 8;
    static constexpr int kMaxBucket = 128;

    struct Glyph {
        int glyphIndex = 0;  // in the font; 0 is the font's missing-glyph box
        float advanceEm = 0.f;
        int bucket = 0;  // pixel em size it was rasterised at
        // Bitmap box relative to the pen on the baseline, in bucket pixels, y up. Empty for blanks.
        Vec2 boxMin{0.f};
        Vec2 boxMax{0.f};
        Vec2 uvMin{0.f};  // (0,0) the atlas's top-left
        Vec2 uvMax{0.f};
        bool HasBitmap() const { return boxMax.x > boxMin.x && boxMax.y > boxMin.y; }
    };

    explicit GlyphAtlas(std::shared_ptr<const Font> font, int initialSize = 512, int maxSize = 4096);

    const Font* GetFont() const { return m_font.get(); }
    bool HasFont() const { return m_font && m_font->IsLoaded(); }

    // The glyph for the code point at about this pixel size, added to the atlas on first use. A code point
    // the font lacks shows U+FFFD (or '?'). Without a font every glyph is blank with no advance.
    Glyph Get(char32_t codepoint, float pixelSize);
    static int BucketFor(float pixelSize);

    int Width() const { return GetImage().width; }
    int Height() const { return GetImage().height; }
    size_t GlyphCount() const { return m_glyphs.size(); }
    // Changes whenever texture coordinates handed out earlier stop being valid (the atlas grew or restarted).
    uint64_t Epoch() const { return m_epoch; }
    // A texture coordinate inside a small block of opaque white pixels: plain-colour quads drawn with it
    // share a batch with the text around them.
    Vec2 WhiteUv() const;

private:
    struct Entry {
        Glyph glyph;
        int x = 0, y = 0, w = 0, h = 0;  // pixel rectangle in the atlas
    };
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;  // next free column
    };
    static uint64_t Key(char32_t cp, int bucket) { return (uint64_t(cp) << 16) | uint64_t(bucket); }

    Entry Rasterize(char32_t codepoint, int bucket);
    bool Place(int w, int h, int& x, int& y);
    bool TryPlace(int w, int h, int& x, int& y);
    void Grow();
    void Restart();
    void UpdateUv(Entry& e) const;
    void ReserveWhite();

    std::shared_ptr<const Font> m_font;
    int m_maxSize;
    std::unordered_map<uint64_t, Entry> m_glyphs;
    std::vector<Shelf> m_shelves;
    int m_whiteX = 0, m_whiteY = 0;  // top-left of the white block
    uint64_t m_epoch = 1;
};

}  // namespace fry
