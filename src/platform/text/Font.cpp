// The interface font: finding the file, reading it with stb_truetype, metrics and glyph bitmaps.
#include "platform/text/Font.h"

#include <fcntl.h>
#include <stb/stb_truetype.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/host/SystemFont.h"

namespace fry {

namespace {

// Locates the interface font, loads it and answers metric and glyph queries from the file's own
// bytes. LoadDefault picks a path and hands it to LoadFile, which maps or copies the file, has
// stb_truetype parse it, and publishes m_info last. The parsed info points into those bytes, so
// both must live and die together. Queries test m_info first and give zero or an empty bitmap
// without a font.
constexpr const char* kFamily = "WenQuanYi Micro Hei";
constexpr const char* kDebianPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The error_code overload reports failure by returning false instead of throwing. A directory does
// not count as a font file.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

Font::Font() = default;

// Defined here because unique_ptr needs the complete stbtt_fontinfo to delete it, and the header
// only forward-declares that type.
Font::~Font() {
    Unload();
}

void Font::Unload() {
    // The parsed info holds pointers into the file bytes, so it goes before the mapping or the
    // copy does.
    m_info.reset();
    if (m_mapping) munmap(m_mapping, m_size);
    m_mapping = nullptr;
    m_copy.clear();
    m_copy.shrink_to_fit();
    m_bytes = nullptr;
    m_size = 0;
}

std::string Font::FindDefaultPath() {
    // A non-empty variable wins without an existence check: a wrong path then fails in LoadFile
    // and does not fall back to the other places.
    if (const char* env = std::getenv("FRYLINE_FONT"); env && *env) return env;
    if (FileExists(kDebianPath)) return kDebianPath;
    std::string path = SystemFontPath(kFamily, "zh-cn");
    if (FileExists(path)) return path;
    return {};
}

bool Font::LoadDefault() {
    const std::string path = FindDefaultPath();
    if (path.empty()) {
        Log::Error(std::string("Font not found: ") + kFamily +
                   " (install fonts-wqy-microhei or set FRYLINE_FONT); text will not be drawn");
        return false;
    }
    return LoadFile(path);
}

bool Font::LoadFile(const std::string& path) {
    // Dropping the old font first means that a failed load leaves no font at all, not the previous
    // one.
    Unload();
    m_path = path;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // The order matters: fstat runs only on an open descriptor, and st is examined only after
    // fstat succeeded.
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) close(fd);
        Log::Error("Font file cannot be read: " + path + "; text will not be drawn");
        return false;
    }
    m_size = static_cast<size_t>(st.st_size);
    // mmap rejects a zero length, so an empty file skips it, leaves m_bytes null and is refused by
    // the size test below.
    void* mapping = m_size > 0 ? mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    if (mapping != MAP_FAILED) {
        m_mapping = mapping;
        m_bytes = static_cast<const uint8_t*>(mapping);
    } else if (m_size > 0) {
        // Some file systems refuse mappings: read it whole instead.
        m_copy.resize(m_size);
        size_t done = 0;
        // read may return fewer bytes than asked for, hence the loop. If it stops early, m_size
        // shrinks to what arrived, so later checks use the real length.
        while (done < m_size) {
            const ssize_t n = read(fd, m_copy.data() + done, m_size - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        m_copy.resize(done);
        m_size = done;
        m_bytes = m_copy.data();
    }
    // A mapping stays valid after its descriptor is closed.
    close(fd);
    // stb_truetype trusts the tables it reads, so refuse anything too small to hold a header.
    const int offset = m_size >= 12 ? stbtt_GetFontOffsetForIndex(m_bytes, 0) : -1;
    auto info = std::make_unique<stbtt_fontinfo>();
    // The offset is 0 for a plain font and the position of the first face in a collection. The 12
    // header bytes must fit there too: an offset of 100 needs a file of at least 112 bytes.
    if (offset < 0 || static_cast<size_t>(offset) + 12 > m_size ||
        !stbtt_InitFont(info.get(), m_bytes, offset)) {
        Log::Error("Font file is not a TrueType font: " + path + "; text will not be drawn");
        Unload();
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info.get(), &ascent, &descent, &gap);
    // Scaling one em to one pixel gives the factor from design units to ems. With 2048 units per
    // em, an advance of 1024 becomes 0.5.
    m_emPerUnit = stbtt_ScaleForMappingEmToPixels(info.get(), 1.f);
    m_ascentEm = float(ascent) * m_emPerUnit;
    m_descentEm = float(descent) * m_emPerUnit;
    m_lineGapEm = float(gap) * m_emPerUnit;
    m_info = std::move(info);
    return true;
}

int Font::GlyphIndex(char32_t codepoint) const {
    return m_info ? stbtt_FindGlyphIndex(m_info.get(), static_cast<int>(codepoint)) : 0;
}

float Font::AdvanceEm(int glyph) const {
    if (!m_info) return 0.f;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(m_info.get(), glyph, &advance, &bearing);
    return float(advance) * m_emPerUnit;
}

float Font::KerningEm(int left, int right) const {
    // Glyph 0 means a missing glyph or, from the text layout, no previous glyph; neither kerns.
    if (!m_info || left == 0 || right == 0) return 0.f;
    return float(stbtt_GetGlyphKernAdvance(m_info.get(), left, right)) * m_emPerUnit;
}

Font::Bitmap Font::Rasterize(int glyph, float pixels) const {
    Bitmap b;
    if (!m_info || pixels <= 0.f) return b;
    const float scale = stbtt_ScaleForMappingEmToPixels(m_info.get(), pixels);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box and the bitmap must use the same scale, or the glyph would not match its buffer. Its
    // y axis points down, so y0 is negative for ink above the baseline.
    stbtt_GetGlyphBitmapBox(m_info.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return b;
    b.width = x1 - x0;
    b.height = y1 - y0;
    b.left = x0;
    b.top = y0;
    b.coverage.assign(static_cast<size_t>(b.width) * b.height, 0);
    stbtt_MakeGlyphBitmap(m_info.get(), b.coverage.data(), b.width, b.height, b.width, scale, scale, glyph);
    return b;
}

}  // namespace fry
