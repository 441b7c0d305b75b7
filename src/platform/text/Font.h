// The interface font (WenQuanYi Micro Hei covers English and Chinese): its file, metrics and glyph bitmaps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace fry {

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Where the game's font is: $FRYLINE_FONT if set, else the Debian package's path, else what fontconfig
    // finds for "WenQuanYi Micro Hei" (lang zh-cn). Empty when none of these exists. The package's path comes
    // before fontconfig because asking fontconfig loads its whole configuration, a good part of start-up.
    static std::string FindDefaultPath();

    // Reads a TrueType file or the first face of a collection. False, with an error logged, when the file is
    // missing or not a font; the font then stays unloaded and text draws nothing. The file is mapped, not
    // copied: only the tables and glyphs in use are ever read into memory.
    bool LoadFile(const std::string& path);
    bool LoadDefault();
    bool IsLoaded() const { return m_info != nullptr; }
    const std::string& Path() const { return m_path; }

    // Metrics in ems (multiply by the font size): ascent above the baseline, descent (negative) below it.
    float AscentEm() const { return m_ascentEm; }
    float DescentEm() const { return m_descentEm; }
    float LineGapEm() const { return m_lineGapEm; }
    // Baseline to baseline, in ems.
    float LineHeightEm() const { return m_ascentEm - m_descentEm + m_lineGapEm; }

    // 0 when the font has no glyph for the code point.
    int GlyphIndex(char32_t codepoint) const;
    float AdvanceEm(int glyph) const;
    float KerningEm(int left, int right) const;

    struct Bitmap {
        int width = 0;
        int height = 0;
        // Offset of the bitmap's top-left corner from the pen position on the baseline, y down.
        int left = 0;
        int top = 0;
        std::vector<uint8_t> coverage;  // width * height, 0..255
    };
    // The glyph rasterised at an em size of `pixels`.
    Bitmap Rasterize(int glyph, float pixels) const;

private:
    // Drops the mapping (or the copy) of the file.
    void Unload();

    const uint8_t* m_bytes = nullptr;  // the file's bytes: mapped, or in m_copy where mapping is refused
    size_t m_size = 0;
    void* m_mapping = nullptr;
    std::vector<uint8_t> m_copy;
    std::unique_ptr<stbtt_fontinfo> m_info;
    std::string m_path;
    float m_emPerUnit = 0.f;  // font design units to ems
    float m_ascentEm = 0.f;
    float m_descentEm = 0.f;
    float m_lineGapEm = 0.f;
};

}  // namespace fry
