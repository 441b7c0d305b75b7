// A picture in memory (RGBA or coverage only, 8 bits a channel, first row at the top), and a texture source
// the renderer uploads.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace fry {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * channels
    // 4: RGBA. 1: coverage only, drawn as white with it as alpha (the glyph atlas: a quarter of the memory,
    // on the CPU and the GPU alike).
    int channels = 4;

    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * channels]; }
    const uint8_t* Pixel(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * channels];
    }
    uint8_t AlphaAt(int x, int y) const { return Pixel(x, y)[channels == 1 ? 0 : 3]; }
};

// Pixels the renderer keeps as a GPU texture; bump the version after changing them (the glyph atlas grows).
class TextureSource {
public:
    explicit TextureSource(Image image, std::string name = {})
        : m_image(std::move(image)), m_name(std::move(name)) {}
    // Pixels made only when first asked for, by `make`: a sprite's PNG is decoded when the renderer first
    // draws it, and headless play never does. `make` is kept, so the pixels can be dropped once the GPU holds
    // them and made again if they are needed once more.
    TextureSource(std::function<Image()> make, std::string name)
        : m_name(std::move(name)), m_make(std::move(make)) {}
    // A copy is another source: it gets its own id.
    TextureSource(const TextureSource& other)
        : linearFilter(other.linearFilter),
          m_image(other.GetImage()),
          m_name(other.m_name),
          m_version(other.m_version) {}
    TextureSource& operator=(const TextureSource&) = delete;
    virtual ~TextureSource() = default;
    const Image& GetImage() const {
        if (!m_made) Make();
        return m_image;
    }
    // Pixels changed in place are the source's own from then on: they are never dropped or made again.
    Image& MutableImage() {
        if (!m_made) Make();
        m_make = nullptr;
        return m_image;
    }
    // Whether the pixels are in memory: not before a lazy source's first read, nor after DropPixels.
    bool HasPixels() const { return m_made; }
    // Frees the pixels of a source that can make them again (a sprite decodes its PNG once more); any other
    // source keeps them.
    void DropPixels() const {
        if (!m_make || !m_made) return;
        m_image = Image{};
        m_made = false;
    }
    void MarkChanged() { ++m_version; }
    uint64_t Version() const { return m_version; }
    const std::string& Name() const { return m_name; }
    // Unique for the process: a new source never passes for a freed one that had the same address.
    uint64_t Uid() const { return m_uid; }
    bool linearFilter = true;

private:
    static uint64_t NextUid() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    void Make() const {
        m_image = m_make();
        m_made = true;
    }

    mutable Image m_image;
    std::string m_name;
    std::function<Image()> m_make;
    mutable bool m_made = !m_make;  // m_make is declared first
    uint64_t m_version = 1;
    uint64_t m_uid = NextUid();
};

// A rectangle of a texture: a whole PNG sprite or a glyph in the atlas.
struct Sprite {
    std::shared_ptr<TextureSource> texture;
    Vec2 uvMin{0.f, 0.f};  // texture coordinates, (0,0) the top-left of the image
    Vec2 uvMax{1.f, 1.f};
    Vec2 size{0.f, 0.f};  // pixels
    std::string name;
};
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace fry
