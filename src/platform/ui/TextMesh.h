// A text label in the 3D world (the money shown above a product piece), optionally turned to the camera.
#pragma once

#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"
#include "platform/text/TextLayout.h"
#include "platform/tween/IFadeTarget.h"

namespace fry {

class GlyphAtlas;

class TextMesh : public Component, public IFadeTarget {
public:
    // Template fields.
    std::string text;
    float characterSize = 0.25f;  // em size in metres (before the object's scale)
    float fontSize = 48.f;        // raster size in pixels: sharper when the label shows large
    Color color{1.f, 1.f, 1.f, 1.f};
    // Where the text block sits around the object's origin, and how its lines line up.
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1.f;
    bool faceCamera = true;  // billboard: always read straight from the main camera
    // A rim drawn under the glyphs, so that a label reads over a busy or same-coloured background: copies of
    // the text in this colour moved outlineWidth ems each way (none while its alpha is 0). It fades with the
    // label.
    Color outlineColor{0.f, 0.f, 0.f, 0.f};
    float outlineWidth = 0.06f;

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }

    // Triangles in the object's local metres (x right, y up), glyph quads of the atlas; a changed text is
    // laid out in the room given.
    void Populate(GlyphAtlas& atlas, TextLayoutRoom& room, std::vector<UIVertex>& out);

private:
    SceneList ListedAs() const final { return SceneList::Label; }
    // m_vertices from the layout, the colours and the outline.
    void BuildVertices();

    std::string m_text;
    float m_characterSize = 0.f;
    float m_fontSize = 0.f;
    float m_lineSpacing = 0.f;
    TextAnchor m_alignment = TextAnchor::MiddleCenter;
    uint64_t m_atlasEpoch = 0;
    bool m_hasLayout = false;
    TextLayoutResult m_layout;
    // The triangles of the last Populate, reused while the layout and the colours stay (a piece's value
    // label stays the same for most of its way, and an outline is nine copies of the glyphs).
    std::vector<UIVertex> m_vertices;
    bool m_verticesValid = false;
    Color m_builtColor{0.f};
    Color m_builtOutline{0.f};
    float m_builtOutlineWidth = 0.f;
};

}  // namespace fry
