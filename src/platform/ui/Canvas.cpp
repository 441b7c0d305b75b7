// A canvas: root canvases, and the drawing depths of its graphics for the hit test.
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace fry {

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform().Parent(); t; t = t->Parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return root;
}

const std::vector<CanvasGraphic>& Canvas::Graphics() {
    if (!m_depthsValid) {
        // A graphic's depth is one more than the deepest earlier graphic whose drawn geometry it overlaps,
        // 0 when it overlaps none: graphics apart from each other share depths (and the hit test then
        // prefers the one registered first).
        for (size_t i = 0; i < m_graphics.size(); ++i) {
            CanvasGraphic& g = m_graphics[i];
            int depth = 0;
            for (size_t j = 0; j < i; ++j) {
                const CanvasGraphic& o = m_graphics[j];
                if (o.depth + 1 > depth && g.boundsMin.x < o.boundsMax.x && o.boundsMin.x < g.boundsMax.x &&
                    g.boundsMin.y < o.boundsMax.y && o.boundsMin.y < g.boundsMax.y)
                    depth = o.depth + 1;
            }
            g.depth = depth;
        }
        m_depthsValid = true;
    }
    return m_graphics;
}

}  // namespace fry
