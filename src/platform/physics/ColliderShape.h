// A collider's shape placed in the world (an oriented box or a sphere), with its ray and overlap tests.
#pragma once

#include "platform/core/Math.h"

namespace fry {

struct ColliderShape {
    enum class Kind { Box, Sphere };

    Kind kind = Kind::Sphere;
    Vec3 center{0.f};
    // Box only: unit axes of the box in world space and its half size along each of them.
    Vec3 axes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    Vec3 halfExtents{0.f};
    // Sphere only.
    float radius = 0.f;

    static ColliderShape Box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents);
    static ColliderShape Sphere(const Vec3& center, float radius);

    // Radius of a sphere around `center` that holds the whole shape; the cheap first test of overlaps.
    float BoundingRadius() const;

    // Distance along the ray (its direction unit length) to the first point of the shape, within
    // maxDistance. A ray that starts inside hits at distance 0 with the normal facing back along the ray.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vec3& normal) const;
    // Touching counts as overlapping.
    bool Overlaps(const ColliderShape& other) const;
    bool OverlapsSphere(const Vec3& sphereCenter, float sphereRadius) const;
    // The point of the shape closest to `p` (p itself when inside).
    Vec3 ClosestPoint(const Vec3& p) const;
};

}  // namespace fry
