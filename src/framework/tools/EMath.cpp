// The arc that flying products and icons follow between two points.
#include "framework/tools/EMath.h"

#include <algorithm>

namespace fry {

Vec3 EMath::Parabola(const Vec3& start, const Vec3& end, float height, float t) {
    const float c = std::clamp(t, 0.f, 1.f);
    return {start.x + (end.x - start.x) * c, start.y + (end.y - start.y) * c + 4.f * height * (t - t * t),
            start.z + (end.z - start.z) * c};
}

Vec2 EMath::Parabola(const Vec2& start, const Vec2& end, float height, float t) {
    const float c = std::clamp(t, 0.f, 1.f);
    return {start.x + (end.x - start.x) * c, start.y + (end.y - start.y) * c + 4.f * height * (t - t * t)};
}

}  // namespace fry
