// A sphere-shaped collider, scaled by the largest axis of its object's lossy scale.
#pragma once

#include "platform/physics/Collider.h"

namespace fry {

class SphereCollider : public Collider {
public:
    // Template field, in the object's local space.
    float radius = 0.5f;

protected:
    ColliderShape ShapeInWorld() const override;
    void BoundInWorld(Vec3& center, float& radius) const override;
    Vec3 ShapeSize() const override { return Vec3(radius); }
};

}  // namespace fry
