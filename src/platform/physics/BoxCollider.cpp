// A box-shaped collider.
#include "platform/physics/BoxCollider.h"

#include "platform/scene/Transform.h"

namespace fry {

ColliderShape BoxCollider::ShapeInWorld() const {
    const Transform& t = transform();
    return ColliderShape::Box(t.TransformPoint(center), t.Rotation(), size * t.LossyScale() * 0.5f);
}

void BoxCollider::BoundInWorld(Vec3& worldCenter, float& radius) const {
    // The same centre and half size as the shape, without turning its axes.
    const Transform& t = transform();
    worldCenter = t.TransformPoint(center);
    radius = glm::length(glm::abs(size * t.LossyScale() * 0.5f));
}

}  // namespace fry
