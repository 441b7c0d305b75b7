// An interface label.
#include "platform/ui/Text.h"

#include "platform/text/GlyphAtlas.h"
#include "platform/ui/UISystem.h"

namespace fry {

Text::Text() {
    color = Color(50.f / 255.f, 50.f / 255.f, 50.f / 255.f, 1.f);
    raycastTarget = false;
}

void Text::Populate(const GraphicBuildContext& ctx, std::vector<UIVertex>& out,
                    const TextureSource*& texture) {
    texture = nullptr;
    if (text.empty() || !ctx.ui) return;
    GlyphAtlas* atlas = ctx.ui->Atlas();
    if (!atlas || !atlas->HasFont()) return;
    const bool same = m_hasLayout && m_key.text == text && m_key.fontSize == fontSize &&
                      m_key.pixelsPerUnit == ctx.pixelsPerUnit && m_key.lineSpacing == lineSpacing &&
                      m_key.alignment == alignment && m_key.wrap == wrap && m_key.rect == ctx.rect &&
                      m_key.atlasEpoch == atlas->Epoch();
    if (!same) {
        Key key{text, fontSize, ctx.pixelsPerUnit, lineSpacing, alignment, wrap, ctx.rect, 0};
        TextSettings s;
        s.fontSize = fontSize;
        s.pixelsPerUnit = ctx.pixelsPerUnit;
        s.lineSpacing = lineSpacing;
        s.alignment = alignment;
        s.wrap = wrap;
        s.rectMin = ctx.rect.min;
        s.rectMax = ctx.rect.max;
        m_layout = TextLayout::Layout(*atlas, text, s);
        key.atlasEpoch = atlas->Epoch();  // the layout itself may have grown the atlas
        m_key = std::move(key);
        m_hasLayout = true;
    }
    if (!same || m_vertexColor != color) {
        m_vertices.clear();
        m_vertices.reserve(m_layout.quads.size() * 6);
        for (const GlyphQuad& q : m_layout.quads)
            AddQuad(m_vertices, q.min, q.max, q.uvMin, q.uvMax, color);
        m_vertexColor = color;
    }
    texture = atlas;
    out.insert(out.end(), m_vertices.begin(), m_vertices.end());
}

}  // namespace fry
