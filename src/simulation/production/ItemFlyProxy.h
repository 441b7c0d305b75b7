// The arc a product piece flies along into a carrier's hands or onto a table.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace fry {

class IEatTarget;
class IHandCarrier;
class Transform;

// Each flight is a value tween keyed by the piece's transform, so stopping the piece's tweens stops it.
class ItemFlyProxy : public Component {
public:
    static constexpr float kFlyTime = 0.2f;
    static constexpr float kArcHeight = 1.f;
    // Each carried piece lands this much higher than the one before.
    static constexpr float kStackStep = 0.4f;

    // Into the carrier's hands, landing count × 0.4 above them; the arc follows the carrier as it walks.
    void FlyTo(const Vec3& startPos, IHandCarrier* target, int count);
    // Onto a table's food point; the customer there is told once it lands.
    void FlyToTable(const Vec3& startPos, Transform* finishPoint, IEatTarget* targetCustomer);
};

}  // namespace fry
