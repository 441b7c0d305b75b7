// A text label in the 3D world.
#include "platform/ui/TextMesh.h"

#include <algorithm>

#include "platform/text/GlyphAtlas.h"
#include "platform/ui/Graphic.h"

namespace fry {

void TextMesh::Populate(GlyphAtlas& atlas, std::vector<UIVertex>& out) {
    if (text.empty() || !atlas.HasFont() || !(characterSize > 0.f)) return;
    const bool same = m_hasLayout && m_text == text && m_characterSize == characterSize &&
                      m_fontSize == fontSize && m_lineSpacing == lineSpacing && m_alignment == alignment &&
                      m_atlasEpoch == atlas.Epoch();
    if (!same) {
        TextSettings s;
        s.fontSize = characterSize;
        s.pixelsPerUnit = std::max(fontSize, 1.f) / characterSize;
        s.lineSpacing = lineSpacing;
        s.alignment = alignment;
        s.wrap = false;  // a zero-size rectangle at the origin: the alignment places the block around it
        m_layout = TextLayout::Layout(atlas, text, s);
        m_text = text;
        m_characterSize = characterSize;
        m_fontSize = fontSize;
        m_lineSpacing = lineSpacing;
        m_alignment = alignment;
        m_atlasEpoch = atlas.Epoch();
        m_hasLayout = true;
    }
    out.reserve(out.size() + m_layout.quads.size() * 6);
    for (const GlyphQuad& q : m_layout.quads)
        Graphic::AddQuad(out, q.min, q.max, q.uvMin, q.uvMax, color);
}

}  // namespace fry
