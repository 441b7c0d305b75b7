// A text label in the 3D world.
#include "platform/ui/TextMesh.h"

#include <algorithm>

#include "platform/text/GlyphAtlas.h"
#include "platform/ui/Graphic.h"

namespace fry {

// Produces the triangles of a world label through two caches: the layout, redone when the text,
// its settings or the atlas epoch change, and the coloured triangles, rebuilt when the layout, the
// colour or the outline changes. BuildVertices works from the stored layout, so it has to run
// after the layout is up to date. The result is appended to the caller's list.
void TextMesh::Populate(GlyphAtlas& atlas, TextLayoutRoom& room, std::vector<UIVertex>& out) {
    // Written as a negation so that a NaN size is refused too; the size is a divisor below.
    if (text.empty() || !atlas.HasFont() || !(characterSize > 0.f)) return;
    const bool same = m_hasLayout && m_text == text && m_characterSize == characterSize &&
                      m_fontSize == fontSize && m_lineSpacing == lineSpacing && m_alignment == alignment &&
                      m_atlasEpoch == atlas.Epoch();
    if (!same) {
        TextSettings s;
        s.fontSize = characterSize;
        // The raster size is spread over one em: 48 pixels over 0.25 m gives 192 pixels per metre.
        s.pixelsPerUnit = std::max(fontSize, 1.f) / characterSize;
        s.lineSpacing = lineSpacing;
        s.alignment = alignment;
        s.wrap = false;  // a zero-size rectangle at the origin: the alignment places the block around it
        TextLayout::Layout(atlas, text, s, m_layout, room);
        m_text = text;
        m_characterSize = characterSize;
        m_fontSize = fontSize;
        m_lineSpacing = lineSpacing;
        m_alignment = alignment;
        m_atlasEpoch = atlas.Epoch();
        m_hasLayout = true;
    }
    // Alpha is part of both colours, so each step of a fade rebuilds the triangles but keeps the
    // layout.
    if (!same || !m_verticesValid || m_builtColor != color || m_builtOutline != outlineColor ||
        m_builtOutlineWidth != outlineWidth)
        BuildVertices();
    out.insert(out.end(), m_vertices.begin(), m_vertices.end());
}

void TextMesh::BuildVertices() {
    m_vertices.clear();
    const bool outlined = outlineColor.a > 0.f && outlineWidth > 0.f;
    // Nine sets of quads with an outline: eight for the rim and one for the glyphs.
    ReserveVertices(m_vertices, m_layout.quads.size() * 6 * (outlined ? 9 : 1));
    // A width of 0.06 ems at a size of 0.25 m moves the copies 0.015 m along each axis.
    if (outlined) {
        // Eight copies around the glyphs, drawn first so that the glyphs lie on top of them.
        const float d = outlineWidth * characterSize;
        Color rim = outlineColor;
        // Fading the label takes its rim along: a rim alpha of 0.8 at a label alpha of 0.5 draws
        // at 0.4.
        rim.a *= color.a;
        static constexpr int kSteps[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                             {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
        for (const auto& step : kSteps) {
            const Vec2 offset(static_cast<float>(step[0]) * d, static_cast<float>(step[1]) * d);
            for (const GlyphQuad& q : m_layout.quads)
                Graphic::AddQuad(m_vertices, q.min + offset, q.max + offset, q.uvMin, q.uvMax, rim);
        }
    }
    for (const GlyphQuad& q : m_layout.quads)
        Graphic::AddQuad(m_vertices, q.min, q.max, q.uvMin, q.uvMax, color);
    m_builtColor = color;
    m_builtOutline = outlineColor;
    m_builtOutlineWidth = outlineWidth;
    m_verticesValid = true;
}

}  // namespace fry
