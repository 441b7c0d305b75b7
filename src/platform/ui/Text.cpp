// An interface label.
#include "platform/ui/Text.h"

#include "platform/text/GlyphAtlas.h"
#include "platform/ui/UISystem.h"

namespace fry {

// Draws a string as glyph quads from the shared atlas, with two caches between the fields and the
// output. Populate redoes the layout when an input in the key differs, rebuilds the coloured
// vertices when the layout or the colour changed, and otherwise only appends the stored vertices.
Text::Text() {
    color = Color(50.f / 255.f, 50.f / 255.f, 50.f / 255.f, 1.f);
    raycastTarget = false;
}

void Text::Populate(const GraphicBuildContext& ctx, std::vector<UIVertex>& out,
                    const TextureSource*& texture) {
    // Cleared first, so the early returns leave no texture and add no vertices.
    texture = nullptr;
    if (text.empty() || !ctx.ui) return;
    GlyphAtlas* atlas = ctx.ui->Atlas();
    if (!atlas || !atlas->HasFont()) return;
    // The quads hold atlas coordinates, so the atlas epoch is part of the key along with the text
    // and its settings.
    const bool same = m_hasLayout && m_key.text == text && m_key.fontSize == fontSize &&
                      m_key.pixelsPerUnit == ctx.pixelsPerUnit && m_key.lineSpacing == lineSpacing &&
                      m_key.alignment == alignment && m_key.wrap == wrap && m_key.rect == ctx.rect &&
                      m_key.atlasEpoch == atlas->Epoch();
    if (!same) {
        // The key is written field by field: its text keeps its room, so a number that changes every frame
        // takes no new memory.
        m_key.text = text;
        m_key.fontSize = fontSize;
        m_key.pixelsPerUnit = ctx.pixelsPerUnit;
        m_key.lineSpacing = lineSpacing;
        m_key.alignment = alignment;
        m_key.wrap = wrap;
        m_key.rect = ctx.rect;
        TextSettings s;
        s.fontSize = fontSize;
        s.pixelsPerUnit = ctx.pixelsPerUnit;
        s.lineSpacing = lineSpacing;
        s.alignment = alignment;
        s.wrap = wrap;
        s.rectMin = ctx.rect.min;
        s.rectMax = ctx.rect.max;
        TextLayout::Layout(*atlas, text, s, m_layout, ctx.ui->LayoutRoom());
        // Taken before the layout, the epoch could already be out of date, and the next call would
        // lay out the same text again.
        m_key.atlasEpoch = atlas->Epoch();  // the layout itself may have grown the atlas
        m_hasLayout = true;
    }
    // A colour change alone, as in a fade, reuses the quads and skips the layout.
    if (!same || m_vertexColor != color) {
        m_vertices.clear();
        // Two triangles of three vertices for each glyph quad.
        ReserveVertices(m_vertices, m_layout.quads.size() * 6);
        for (const GlyphQuad& q : m_layout.quads)
            AddQuad(m_vertices, q.min, q.max, q.uvMin, q.uvMax, color);
        m_vertexColor = color;
    }
    texture = atlas;
    out.insert(out.end(), m_vertices.begin(), m_vertices.end());
}

}  // namespace fry
