// A sphere-shaped collider, scaled by the largest axis of its object's lossy scale.
#pragma once

#include "platform/physics/Collider.h"

namespace fry {

class SphereCollider : public Collider {
public:
    // Template field, in the object's local space.
    float radius = 0.5f;

    ColliderShape WorldShape() const override;
};

}  // namespace fry
