// Triangles the interface hands to the renderer each frame: screen canvases, world panels and 3D labels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Image.h"

namespace fry {

struct UIVertex {
    Vec3 position;  // screen pixels (origin bottom-left, z unused) or world metres
    Vec2 uv;        // (0,0) top-left of the texture
    Color color;    // multiplies the texture; alpha already includes group fades
};

// Makes room for at least `count` vertices. Room grows with half again as much to spare, so a text that
// gains a glyph or two (a value label counting up) fits the room it already has.
inline void ReserveVertices(std::vector<UIVertex>& vertices, size_t count) {
    if (vertices.capacity() < count) vertices.reserve(count + count / 2);
}

// Triangles (three vertices each) drawn with one texture; nullptr draws plain colour.
struct UIDrawBatch {
    const TextureSource* texture = nullptr;
    std::vector<UIVertex> vertices;
};

struct UIDrawList {
    enum class Space { Screen, World };
    Space space = Space::Screen;
    // Screen lists draw in increasing order after the 3D scene; world lists draw with the scene's
    // transparent pass, sorted far to near by `depthPoint`.
    int sortOrder = 0;
    Vec3 depthPoint{0.f};
    std::vector<UIDrawBatch> batches;  // drawn in order; later ones on top
};

}  // namespace fry
