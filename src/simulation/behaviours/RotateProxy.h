// Spins its object: a constant turn per second about each local axis (fans, wheels, signs).
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace fry {

class RotateProxy : public Component {
public:
    // Template field: degrees per second about x, y and z.
    Vec3 speed{0.f};

protected:
    void Start() override;
    void Update() override;

private:
    // Kept here rather than read back from the rotation: Euler angles read back jump near x = ±90.
    Vec3 m_angles{0.f};
    // The turn about each axis as last worked out, kept while its angle stays (most spin about one axis):
    // put together as the Euler angles are, they give the very same rotation.
    struct Turn {
        float angle = 0.f;
        Quat q{1.f, 0.f, 0.f, 0.f};
        bool known = false;
    };
    Turn m_turns[3];
};

}  // namespace fry
