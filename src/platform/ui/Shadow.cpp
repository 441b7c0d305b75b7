// A drop shadow.
#include "platform/ui/Shadow.h"

#include <algorithm>

namespace fry {

// Makes the effect's geometry inside the list it is given: recoloured copies go on the end, and a
// rotation then puts them ahead of the originals. AppendCopy reads only the first count vertices,
// so repeated calls copy the originals and not earlier copies.
void Shadow::AppendCopy(std::vector<UIVertex>& vertices, size_t count, Vec2 offset) const {
    for (size_t i = 0; i < count; ++i) {
        UIVertex v = vertices[i];
        v.position += Vec3(offset, 0.f);
        // An effect alpha of 0.5 on a vertex of alpha 0.8 gives 0.4.
        const float a = useGraphicAlpha ? effectColor.a * v.color.a : effectColor.a;
        v.color = Color(Vec3(effectColor), a);
        vertices.push_back(v);
    }
}

void Shadow::ModifyMesh(std::vector<UIVertex>& vertices) const {
    const size_t n = vertices.size();
    if (n == 0) return;
    vertices.reserve(n * 2);
    AppendCopy(vertices, n, effectDistance);
    // The copy draws first, under the original.
    std::rotate(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(n), vertices.end());
}

}  // namespace fry
