// An interface label: UTF-8 text laid out in the element's rectangle with the game's font.
#pragma once

#include <string>

#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace fry {

class Text : public Graphic {
public:
    Text();

    // Template fields.
    std::string text;
    float fontSize = 14.f;  // em size in canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.f;
    bool wrap = true;  // wrap at the rectangle's width; false lets lines run past its sides

    // The last layout (in the element's units); refreshed when drawn.
    const TextLayoutResult& LastLayout() const { return m_layout; }

    void Populate(const GraphicBuildContext& ctx, std::vector<UIVertex>& out,
                  const TextureSource*& texture) override;

private:
    // What the cached layout was made from; the layout is redone only when one of these changes.
    struct Key {
        std::string text;
        float fontSize = 0.f;
        float pixelsPerUnit = 0.f;
        float lineSpacing = 0.f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = false;
        UIRect rect;
        uint64_t atlasEpoch = 0;
    };
    Key m_key;
    bool m_hasLayout = false;
    TextLayoutResult m_layout;
    std::vector<UIVertex> m_vertices;  // the layout's quads in the colour below
    Color m_vertexColor{-1.f};
};

}  // namespace fry
