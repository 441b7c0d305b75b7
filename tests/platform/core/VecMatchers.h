// Test helpers for the engine's vectors and angles: readable failure output and tolerant comparisons.
#pragma once

#include <gmock/gmock.h>

#include <cmath>
#include <ostream>

#include "platform/core/Math.h"

namespace glm {
inline void PrintTo(const vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const vec4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const quat& q, std::ostream* os) {
    *os << "quat(w " << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
}
}  // namespace glm

namespace fry::test {

// Every component within eps.
MATCHER_P2(VecNear, expected, eps, "") {
    for (int i = 0; i < static_cast<int>(std::decay_t<decltype(expected)>::length()); ++i)
        if (!(std::abs(arg[i] - expected[i]) <= eps)) return false;
    return true;
}

// Shortest distance between two angles in degrees, so that 359.9999 and 0 count as equal.
inline float AngleGap(float a, float b) {
    return std::abs(math::Repeat360(a - b + 180.f) - 180.f);
}

// Euler angles equal modulo 360, each within eps degrees.
MATCHER_P2(EulerNear, expected, eps, "") {
    for (int i = 0; i < 3; ++i)
        if (!(AngleGap(arg[i], expected[i]) <= eps)) return false;
    return true;
}

// Same rotation (q and -q are the same turn): compares where the three axes end up.
MATCHER_P2(SameRotation, expected, eps, "") {
    const Vec3 axes[] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    for (const Vec3& a : axes)
        if (glm::length(arg * a - expected * a) > eps) return false;
    return true;
}

}  // namespace fry::test
