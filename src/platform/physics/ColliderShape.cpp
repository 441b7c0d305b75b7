// Ray and overlap tests of oriented boxes and spheres.
#include "platform/physics/ColliderShape.h"

#include <cmath>
#include <limits>

namespace fry {

namespace {

// Box faces and rays closer to parallel than this are treated as parallel, so the divisions stay finite.
constexpr float kParallel = 1e-8f;
// Added to the box-box rotation terms so that near-parallel edge pairs (whose cross product is almost zero)
// cannot report a false separation from rounding.
constexpr float kSatEpsilon = 1e-6f;

bool SphereSphere(const Vec3& a, float ra, const Vec3& b, float rb) {
    const Vec3 d = b - a;
    const float r = ra + rb;
    return glm::dot(d, d) <= r * r;
}

// Separating-axis test of two oriented boxes: the 3 face axes of each and the 9 edge cross products.
bool BoxBox(const ColliderShape& a, const ColliderShape& b) {
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kSatEpsilon;
        }
    const Vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const Vec3& ea = a.halfExtents;
    const Vec3& eb = b.halfExtents;

    for (int i = 0; i < 3; ++i) {
        const float ra = ea[i];
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float rb = eb[j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tj) > ra + rb) return false;
    }
    // Axis a_i x b_j, written out in A's frame.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(tl) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

ColliderShape ColliderShape::Box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.axes[0] = rotation * Vec3(1, 0, 0);
    s.axes[1] = rotation * Vec3(0, 1, 0);
    s.axes[2] = rotation * Vec3(0, 0, 1);
    s.halfExtents = glm::abs(halfExtents);
    return s;
}

ColliderShape ColliderShape::Sphere(const Vec3& center, float radius) {
    ColliderShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::abs(radius);
    return s;
}

float ColliderShape::BoundingRadius() const {
    return kind == Kind::Box ? glm::length(halfExtents) : radius;
}

bool ColliderShape::Raycast(const Ray& ray, float maxDistance, float& distance, Vec3& normal) const {
    if (!(maxDistance >= 0.f)) return false;  // also refuses NaN
    if (kind == Kind::Sphere) {
        const Vec3 m = ray.origin - center;
        const float c = glm::dot(m, m) - radius * radius;
        if (c <= 0.f) {
            distance = 0.f;
            normal = -ray.direction;
            return true;
        }
        const float b = glm::dot(m, ray.direction);
        if (b > 0.f) return false;  // outside and pointing away
        const float disc = b * b - c;
        if (disc < 0.f) return false;
        const float tHit = -b - std::sqrt(disc);
        if (tHit > maxDistance) return false;
        distance = tHit < 0.f ? 0.f : tHit;
        const Vec3 out = ray.GetPoint(distance) - center;
        const float len = glm::length(out);
        normal = len > 0.f ? out / len : -ray.direction;
        return true;
    }

    // Slabs in the box's own frame; the axes are unit length, so distances carry over unchanged.
    const Vec3 rel = ray.origin - center;
    float tMin = -std::numeric_limits<float>::infinity();
    float tMax = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.f;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(rel, axes[i]);
        const float d = glm::dot(ray.direction, axes[i]);
        const float h = halfExtents[i];
        if (std::abs(d) < kParallel) {
            if (o < -h || o > h) return false;
            continue;
        }
        float t1 = (-h - o) / d;
        float t2 = (h - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tMin) {
            tMin = t1;
            enterAxis = i;
            enterSign = d > 0.f ? -1.f : 1.f;  // the face the ray meets first faces against it
        }
        if (t2 < tMax) tMax = t2;
        if (tMin > tMax) return false;
    }
    if (tMax < 0.f) return false;  // the whole box is behind the origin
    if (tMin <= 0.f || enterAxis < 0) {
        distance = 0.f;
        normal = -ray.direction;
        return true;
    }
    if (tMin > maxDistance) return false;
    distance = tMin;
    normal = axes[enterAxis] * enterSign;
    return true;
}

Vec3 ColliderShape::ClosestPoint(const Vec3& p) const {
    if (kind == Kind::Sphere) {
        const Vec3 d = p - center;
        const float len = glm::length(d);
        if (len <= radius) return p;
        return center + d * (radius / len);
    }
    const Vec3 rel = p - center;
    Vec3 out = center;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::clamp(glm::dot(rel, axes[i]), -halfExtents[i], halfExtents[i]);
        out += axes[i] * o;
    }
    return out;
}

bool ColliderShape::OverlapsSphere(const Vec3& sphereCenter, float sphereRadius) const {
    if (kind == Kind::Sphere) return SphereSphere(center, radius, sphereCenter, sphereRadius);
    const Vec3 d = ClosestPoint(sphereCenter) - sphereCenter;
    return glm::dot(d, d) <= sphereRadius * sphereRadius;
}

bool ColliderShape::Overlaps(const ColliderShape& other) const {
    if (kind == Kind::Sphere) return other.OverlapsSphere(center, radius);
    if (other.kind == Kind::Sphere) return OverlapsSphere(other.center, other.radius);
    return BoxBox(*this, other);
}

}  // namespace fry
