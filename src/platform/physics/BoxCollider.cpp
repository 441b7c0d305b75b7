// A box-shaped collider.
#include "platform/physics/BoxCollider.h"

#include "platform/scene/Transform.h"

namespace fry {

ColliderShape BoxCollider::WorldShape() const {
    const Transform& t = transform();
    return ColliderShape::Box(t.TransformPoint(center), t.Rotation(), size * t.LossyScale() * 0.5f);
}

}  // namespace fry
