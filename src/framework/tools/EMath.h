// The arc that flying products and icons follow between two points.
#pragma once

#include "platform/core/Math.h"

namespace fry {

class EMath {
public:
    // The straight line from start to end at t (clamped to 0..1) lifted by 4·height·(t − t²), which peaks at
    // height when t is 0.5; the lift uses t unclamped.
    static Vec3 Parabola(const Vec3& start, const Vec3& end, float height, float t);
    static Vec2 Parabola(const Vec2& start, const Vec2& end, float height, float t);
};

}  // namespace fry
