// The Euler-angle convention and look rotations.
#include "platform/core/Math.h"

#include <algorithm>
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
    // R = Ry * Rx * Rz, worked in double: near straight up or down float angles lose most of their digits.
    const glm::dquat dq = glm::normalize(glm::dquat(q.w, q.x, q.y, q.z));
    const glm::dmat3 m = glm::mat3_cast(dq);
    auto r = [&](int row, int col) { return m[col][row]; };  // glm matrices are column-major, m[col][row]
    // Row 1 of R is (cos x sin z, cos x cos z, -sin x): pitch and roll from it, the pitch by atan2 so that it
    // keeps its precision near the vertical, where asin flattens out.
    const double cosX = std::hypot(r(1, 0), r(1, 1));
    const double x = std::atan2(-r(1, 2), cosX);
    // Looking straight up or down: y and z turn about the same axis; keep it all in y.
    const double z = cosX < 1e-6 ? 0.0 : std::atan2(r(1, 0), r(1, 1));
    // Yaw from R * Rz(-z) = Ry * Rx, whose first column (cos y, 0, -sin y) is well defined at any pitch.
    // Taken after z, the three angles stay one rotation even where yaw and roll are hard to tell apart.
    const double cz = std::cos(z), sz = std::sin(z);
    const double c00 = r(0, 0) * cz - r(0, 1) * sz;
    const double c20 = r(2, 0) * cz - r(2, 1) * sz;
    const double y = std::atan2(-c20, c00);
    constexpr double kToDeg = 180.0 / 3.14159265358979323846;
    return Vec3(Repeat360(static_cast<float>(x * kToDeg)), Repeat360(static_cast<float>(y * kToDeg)),
                Repeat360(static_cast<float>(z * kToDeg)));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / len;
    Vec3 u = up;
    // Up along forward says nothing: fall back to +y, or when looking straight up or down to the up of a
    // plain pitch (-z up, +z down), so that the object does not also turn half round.
    if (glm::length(glm::cross(u, f)) < 1e-6f)
        u = std::abs(f.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, f.y > 0 ? -1 : 1);
    // Left-handed basis: right = up x forward.
    const Vec3 right = glm::normalize(glm::cross(u, f));
    const Vec3 up2 = glm::cross(f, right);
    Mat3 m(right, up2, f);  // columns
    return glm::normalize(glm::quat_cast(m));
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime) {
    if (!(deltaTime > 0.f)) return current;
    // The spring's response over the step, by the usual polynomial fit of exp(-omega * dt), which holds for
    // any frame length.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 offset = current - target;
    const Vec3 temp = (velocity + omega * offset) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 next = target + (offset + temp) * decay;
    // Never past the target: a step that would cross it stops there.
    if (glm::dot(target - current, next - target) > 0.f) {
        next = target;
        velocity = Vec3(0.f);
    }
    return next;
}

}  // namespace fry::math
