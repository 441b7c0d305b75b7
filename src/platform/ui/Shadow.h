// A drop shadow under the image or text on the same object: a copy of its geometry, offset and recoloured.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/ui/UIBehaviour.h"

namespace fry {

class Shadow : public UIBehaviour {
public:
    Shadow() : UIBehaviour(Kind::Effect) {}

    // Template fields.
    Color effectColor{0.f, 0.f, 0.f, 0.5f};
    Vec2 effectDistance{1.f, -1.f};  // in the element's units
    bool useGraphicAlpha = true;     // the copy's alpha also follows the graphic's own vertex alpha

    // Adds the effect's copies beneath the geometry (the vertices in the element's own units).
    virtual void ModifyMesh(std::vector<UIVertex>& vertices) const;

protected:
    // Appends a recoloured copy of vertices [0, count) moved by the offset.
    void AppendCopy(std::vector<UIVertex>& vertices, size_t count, Vec2 offset) const;
};

}  // namespace fry
