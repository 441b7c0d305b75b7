// Draws one built-in shape on its object.
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/ComponentFields.h"
#include "platform/scene/GameObject.h"

namespace fry {

Vec3 MeshRenderer::Extents() const {
    switch (mesh) {
        case Primitive::Sphere:
            return Vec3(size.x);
        case Primitive::Capsule: {
            // A capsule is never lower than it is wide: size (1, 0.5, 2) gives extents (1, 2, 2).
            const float across = std::max(size.x, size.z);
            return Vec3(size.x, std::max(size.y, across), size.z);
        }
        case Primitive::Plane:
            return Vec3(size.x, 0.f, size.z);
        case Primitive::Quad:
            return Vec3(size.x, size.y, 0.f);
        default:
            return size;
    }
}

float MeshRenderer::CapsuleAspect() const {
    const float across = std::max(size.x, size.z);
    // A capsule without width would divide by zero below, so it gets the lowest aspect, 1, which
    // is a plain sphere.
    if (across <= 1e-6f) return 1.f;
    return std::max(size.y / across, 1.f);
}

Mat4 MeshRenderer::ModelMatrix() const {
    Vec3 s = size;
    switch (mesh) {
        case Primitive::Sphere:
            s = Vec3(size.x);
            break;
        case Primitive::Capsule: {
            // The unit capsule is already CapsuleAspect() high; scale y by the width so the ends stay round.
            const float across = std::max(size.x, size.z);
            // With size (1, 3, 1) the mesh is built 3 high and y is scaled by 1, giving 3; scaling
            // by size.y would give 9.
            s = Vec3(size.x, across, size.z);
            break;
        }
        case Primitive::Plane:
            // The mesh is flat in y, so 1 changes nothing visible, while the 0 from Extents would
            // make the matrix singular.
            s = Vec3(size.x, 1.f, size.z);
            break;
        case Primitive::Quad:
            s = Vec3(size.x, size.y, 1.f);
            break;
        default:
            break;
    }
    // Vertices meet these factors from right to left: size first, then offset, then the object's
    // placement. The offset is therefore not multiplied by size.
    return glm::scale(glm::translate(transform().LocalToWorldMatrix(), offset), s);
}

void MeshRenderer::Register(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("size", &MeshRenderer::size)
        .Field("offset", &MeshRenderer::offset)
        .Field("color", &MeshRenderer::color)
        .Field("alpha", &MeshRenderer::alpha)
        .Field("unlit", &MeshRenderer::unlit)
        .Field("segments", &MeshRenderer::segments)
        .Field("castShadow", &MeshRenderer::castShadow);
}

}  // namespace fry
