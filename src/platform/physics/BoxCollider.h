// A box-shaped collider: an oriented box that turns and scales with its object.
#pragma once

#include "platform/physics/Collider.h"

namespace fry {

class BoxCollider : public Collider {
public:
    // Template field: edge lengths in the object's local space, scaled by its lossy scale.
    Vec3 size{1.f};

    ColliderShape WorldShape() const override;
};

}  // namespace fry
