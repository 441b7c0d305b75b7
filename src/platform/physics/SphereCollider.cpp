// A sphere-shaped collider.
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"

namespace fry {

ColliderShape SphereCollider::WorldShape() const {
    const Transform& t = transform();
    const Vec3 s = glm::abs(t.LossyScale());
    // A sphere stays a sphere: an unevenly scaled object gets the sphere around its longest axis.
    return ColliderShape::Sphere(t.TransformPoint(center), radius * std::max({s.x, s.y, s.z}));
}

}  // namespace fry
