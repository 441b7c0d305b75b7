// The Euler-angle convention and look rotations.
#include "platform/core/Math.h"

#include <cmath>

namespace fry::math {

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.f);
    if (r < 0.f) r += 360.f;
    if (r >= 360.f) r -= 360.f;  // fmod of a tiny negative can round up to 360
    return r;
}

Quat QuatFromEuler(const Vec3& d) {
    const Quat qx = glm::angleAxis(d.x * kDeg2Rad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(d.y * kDeg2Rad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(d.z * kDeg2Rad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 EulerFromQuat(const Quat& q) {
    // R = Ry * Rx * Rz; glm matrices are column-major, m[col][row].
    const Mat3 m = glm::mat3_cast(glm::normalize(q));
    auto r = [&](int row, int col) { return m[col][row]; };
    const float sx = glm::clamp(-r(1, 2), -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(r(0, 2), r(2, 2));
        z = std::atan2(r(1, 0), r(1, 1));
    } else {
        // Looking straight up or down: y and z turn about the same axis; keep it all in y.
        z = 0.f;
        y = std::atan2(-r(2, 0), r(0, 0));
    }
    return Vec3(Repeat360(x * kRad2Deg), Repeat360(y * kRad2Deg), Repeat360(z * kRad2Deg));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / len;
    Vec3 u = up;
    if (glm::length(glm::cross(u, f)) < 1e-6f) u = std::abs(f.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    // Left-handed basis: right = up x forward.
    const Vec3 right = glm::normalize(glm::cross(u, f));
    const Vec3 up2 = glm::cross(f, right);
    Mat3 m(right, up2, f);  // columns
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace fry::math
