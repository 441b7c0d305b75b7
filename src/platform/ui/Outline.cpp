// An outline.
#include "platform/ui/Outline.h"

#include <algorithm>

namespace fry {

// Frames the geometry by appending four copies shifted to the diagonal corners, then bringing them
// to the front so the original is drawn over them.
void Outline::ModifyMesh(std::vector<UIVertex>& vertices) const {
    const size_t n = vertices.size();
    if (n == 0) return;
    const Vec2 d = effectDistance;
    vertices.reserve(n * 5);
    AppendCopy(vertices, n, Vec2(d.x, d.y));
    AppendCopy(vertices, n, Vec2(d.x, -d.y));
    AppendCopy(vertices, n, Vec2(-d.x, d.y));
    AppendCopy(vertices, n, Vec2(-d.x, -d.y));
    // With n = 6 the list holds 30 vertices, and the originals move from 0-5 to 24-29.
    std::rotate(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(n), vertices.end());
}

}  // namespace fry
