// A sphere-shaped collider.
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"

namespace fry {

ColliderShape SphereCollider::ShapeInWorld() const {
    const Transform& t = transform();
    const Vec3 s = glm::abs(t.LossyScale());
    // A sphere stays a sphere: an unevenly scaled object gets the sphere around its longest axis.
    return ColliderShape::Sphere(t.TransformPoint(center), radius * std::max({s.x, s.y, s.z}));
}

void SphereCollider::BoundInWorld(Vec3& worldCenter, float& worldRadius) const {
    const ColliderShape& s = WorldShape();  // a sphere is its own bound
    worldCenter = s.center;
    worldRadius = s.radius;
}

}  // namespace fry
