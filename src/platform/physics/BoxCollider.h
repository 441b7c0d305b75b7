// A box-shaped collider: an oriented box that turns and scales with its object.
#pragma once

#include "platform/physics/Collider.h"

namespace fry {

class BoxCollider : public Collider {
public:
    // Template field: edge lengths in the object's local space, scaled by its lossy scale.
    Vec3 size{1.f};

protected:
    ColliderShape ShapeInWorld() const override;
    void BoundInWorld(Vec3& center, float& radius) const override;
    Vec3 ShapeSize() const override { return size; }
};

}  // namespace fry
