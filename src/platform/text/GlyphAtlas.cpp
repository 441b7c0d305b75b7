// The glyph atlas: shelf packing, growth and glyph rasterisation.
#include "platform/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace fry {

namespace {

// Packs glyph bitmaps into a single-channel texture and remembers where each one went. Get looks
// up a code point and size bucket; on a miss, Rasterize draws the glyph, Place finds room, growing
// or restarting the atlas if it must, and the pixels are copied in. Shelves, glyph entries and
// image describe the same layout and must change together. Each growth or restart raises the
// epoch, which tells callers to fetch their glyphs again.
constexpr int kPadding = 1;  // empty pixels around each glyph so linear filtering never reads a neighbour

// Coverage only: the renderer draws it as white with the coverage as alpha.
Image BlankImage(int size) {
    Image img;
    img.width = size;
    img.height = size;
    img.channels = 1;
    img.rgba.assign(static_cast<size_t>(size) * size, 0);
    return img;
}

}  // namespace

// A side of at least 16 leaves room for the 6x6 white block, and the maximum is never below the
// initial side.
GlyphAtlas::GlyphAtlas(std::shared_ptr<const Font> font, int initialSize, int maxSize)
    : TextureSource(BlankImage(std::max(16, initialSize)), "GlyphAtlas"),
      m_font(std::move(font)),
      m_maxSize(std::max(maxSize, std::max(16, initialSize))) {
    ReserveWhite();
}

void GlyphAtlas::ReserveWhite() {
    constexpr int kWhite = 4;
    int x = 0, y = 0;
    // On an empty atlas this takes the top-left corner, so the block's pixels start at (1, 1).
    if (!TryPlace(kWhite + 2 * kPadding, kWhite + 2 * kPadding, x, y)) return;
    m_whiteX = x + kPadding;
    m_whiteY = y + kPadding;
    Image& img = MutableImage();
    for (int row = 0; row < kWhite; ++row)
        for (int col = 0; col < kWhite; ++col)
            *img.Pixel(m_whiteX + col, m_whiteY + row) = 255;
}

Vec2 GlyphAtlas::WhiteUv() const {
    // The block's centre: linear filtering there reads white only.
    return Vec2((float(m_whiteX) + 2.f) / float(Width()), (float(m_whiteY) + 2.f) / float(Height()));
}

int GlyphAtlas::BucketFor(float pixelSize) {
    // Written as a negated comparison so that NaN also lands in the smallest bucket.
    if (!(pixelSize > 0.f)) return kMinBucket;
    // Rounds up, so a glyph is normally shrunk, not enlarged: 17 gives 20. The small subtraction
    // keeps rounding noise from reaching the next step: 16.0001 stays at 16.
    const int px = static_cast<int>(std::ceil(pixelSize / float(kBucketStep) - 1e-4f)) * kBucketStep;
    return std::clamp(px, kMinBucket, kMaxBucket);
}

GlyphAtlas::Glyph GlyphAtlas::Get(char32_t codepoint, float pixelSize) {
    if (!HasFont()) return {};
    const int bucket = BucketFor(pixelSize);
    const uint64_t key = Key(codepoint, bucket);
    auto it = m_glyphs.find(key);
    // Rasterize may restart the atlas and clear m_glyphs, so the iterator is taken from emplace
    // afterwards. Blank and failed entries are stored too and are not retried on each call.
    if (it == m_glyphs.end()) it = m_glyphs.emplace(key, Rasterize(codepoint, bucket)).first;
    return it->second.glyph;
}

GlyphAtlas::Entry GlyphAtlas::Rasterize(char32_t codepoint, int bucket) {
    Entry e;
    int index = m_font->GlyphIndex(codepoint);
    if (index == 0 && codepoint > 0x20) {
        index = m_font->GlyphIndex(0xFFFD);
        if (index == 0) index = m_font->GlyphIndex('?');
    }
    e.glyph.glyphIndex = index;
    e.glyph.advanceEm = m_font->AdvanceEm(index);
    e.glyph.bucket = bucket;
    if (codepoint <= 0x20 || codepoint == 0x3000 || codepoint == 0xA0) return e;  // blanks need no pixels

    const Font::Bitmap bmp = m_font->Rasterize(index, float(bucket));
    if (bmp.width <= 0 || bmp.height <= 0) return e;
    int x = 0, y = 0;
    // Place may replace the image and change its size, so the image reference and the texture
    // coordinates are taken only after it.
    if (!Place(bmp.width + 2 * kPadding, bmp.height + 2 * kPadding, x, y)) return e;
    e.x = x + kPadding;
    e.y = y + kPadding;
    e.w = bmp.width;
    e.h = bmp.height;
    Image& img = MutableImage();
    for (int row = 0; row < bmp.height; ++row)
        for (int col = 0; col < bmp.width; ++col)
            *img.Pixel(e.x + col, e.y + row) = bmp.coverage[static_cast<size_t>(row) * bmp.width + col];
    // Turns the y-down bitmap box into a y-up one. With top -15 and height 20, the box runs from
    // -5 to 15.
    e.glyph.boxMin = Vec2(float(bmp.left), float(-(bmp.top + bmp.height)));
    e.glyph.boxMax = Vec2(float(bmp.left + bmp.width), float(-bmp.top));
    // This entry is not in m_glyphs yet, so a growth inside Place did not update it.
    UpdateUv(e);
    MarkChanged();
    return e;
}

void GlyphAtlas::UpdateUv(Entry& e) const {
    const float w = float(Width());
    const float h = float(Height());
    e.glyph.uvMin = Vec2(float(e.x) / w, float(e.y) / h);
    e.glyph.uvMax = Vec2(float(e.x + e.w) / w, float(e.y + e.h) / h);
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (TryPlace(w, h, x, y)) return true;
    // Growing comes first because it keeps the glyphs already drawn; a restart discards them. The
    // loop ends because the side doubles until it is capped at m_maxSize.
    while (Width() < m_maxSize) {
        Grow();
        if (TryPlace(w, h, x, y)) return true;
    }
    Restart();
    // This fails only for a box larger than the whole atlas or one that does not fit beneath the
    // white block's shelf.
    if (TryPlace(w, h, x, y)) return true;
    Log::Warning("Glyph of " + std::to_string(w) + "x" + std::to_string(h) +
                 " px does not fit the glyph atlas");
    return false;
}

// Writes x and y only on success. Shelves fill from left to right and stack downwards; space is
// given back only by Restart.
bool GlyphAtlas::TryPlace(int w, int h, int& x, int& y) {
    const int width = Width();
    const int height = Height();
    if (w > width || h > height) return false;
    // The shortest shelf that takes the glyph and is not much taller than it, so small text does not waste
    // the rows of big text.
    Shelf* best = nullptr;
    // A box 20 high accepts shelves from 20 to 32 high; anything taller is left for larger glyphs.
    for (Shelf& s : m_shelves)
        if (s.height >= h && s.height <= h + h / 2 + 2 && s.x + w <= width &&
            (!best || s.height < best->height))
            best = &s;
    if (!best) {
        const int top = m_shelves.empty() ? 0 : m_shelves.back().y + m_shelves.back().height;
        if (top + h > height) return false;
        m_shelves.push_back({top, h, 0});
        best = &m_shelves.back();
    }
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

void GlyphAtlas::Grow() {
    const Image old = GetImage();
    const int size = std::min(old.width * 2, m_maxSize);
    Image bigger = BlankImage(size);
    // Rows keep their pixel positions, so the shelves stay valid and gain free columns. One byte
    // per pixel makes the width the byte count.
    for (int row = 0; row < old.height; ++row)
        std::memcpy(bigger.Pixel(0, row), old.Pixel(0, row), static_cast<size_t>(old.width));
    MutableImage() = std::move(bigger);
    // The same pixels are now divided by a larger side: x = 128 moves from 0.25 at 512 to 0.125 at
    // 1024.
    for (auto& [key, e] : m_glyphs)
        UpdateUv(e);
    ++m_epoch;
    MarkChanged();
}

void GlyphAtlas::Restart() {
    Log::Warning("Glyph atlas is full at " + std::to_string(Width()) + " px; starting it afresh");
    MutableImage() = BlankImage(Width());
    m_glyphs.clear();
    m_shelves.clear();
    // Must follow the blank image and the cleared shelves, so that the block returns to its old
    // corner and WhiteUv stays the same at this size.
    ReserveWhite();
    ++m_epoch;
    MarkChanged();
}

}  // namespace fry
