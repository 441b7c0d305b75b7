// Vector, quaternion and colour types of the engine (glm), and the Euler-angle convention.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace fry {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Mat3 = glm::mat3;
// Linear RGBA, each channel 0..1.
using Color = glm::vec4;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;

// y up, x right, z forward. Euler angles in degrees are applied z, then x, then y:
// q = qy * qx * qz, so (0, 90, 0) turns +z into +x.
Quat QuatFromEuler(const Vec3& degrees);
// Angles of a rotation in the same convention, each in [0, 360).
Vec3 EulerFromQuat(const Quat& q);
// Rotation that turns +z into `forward` with +y as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
// Angle in [0, 360).
float Repeat360(float degrees);
// One step of critically damped smoothing from current toward target, reaching it in about smoothTime
// seconds, with no speed limit. `velocity` is carried from step to step by the caller. A step of zero or less
// leaves the position where it is.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime);

inline Vec3 Forward(const Quat& q) {
    return q * Vec3(0, 0, 1);
}
inline Vec3 Right(const Quat& q) {
    return q * Vec3(1, 0, 0);
}
inline Vec3 Up(const Quat& q) {
    return q * Vec3(0, 1, 0);
}

}  // namespace math
}  // namespace fry

namespace fry {
struct Ray {
    Vec3 origin{0.f};
    Vec3 direction{0.f, 0.f, 1.f};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
}  // namespace fry
