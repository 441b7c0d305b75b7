// Floors and boxes for the navigation build's tests: rectangles, turned boxes and the fresh game's own
// layout.
#pragma once

#include "platform/nav/NavMeshBuilder.h"

namespace fry {

inline NavFloorQuad Rect(float x0, float z0, float x1, float z1, float y = 0.f) {
    return {{Vec3(x0, y, z0), Vec3(x0, y, z1), Vec3(x1, y, z1), Vec3(x1, y, z0)}};
}

inline NavSolidBox Box(Vec3 center, Vec3 halfExtents, float yawDegrees = 0.f) {
    NavSolidBox b;
    b.center = center;
    b.halfExtents = halfExtents;
    b.rotation = glm::angleAxis(glm::radians(yawDegrees), Vec3(0, 1, 0));
    return b;
}

// The fresh game's own floors and obstacles: the restaurant's three floors with its counter, door posts and
// walls, and far from it the farm's pen with its four fences.
inline NavGeometry FreshGame() {
    NavGeometry g;
    g.floors = {Rect(-9.70000076f, 22.0999985f, -4.4000001f, 27.5f, 0.0399999991f),
                Rect(1.5f, -12.f, 6.69999981f, -8.5f), Rect(6.5f, -17.f, 17.5f, -5.f),
                Rect(9.5f, -5.10000038f, 16.5f, -2.50000024f)};
    g.boxes = {Box(Vec3(-5.4000001f, 0.3f, 25.5f), Vec3(0.06f, 0.3f, 2.f)),
               Box(Vec3(-7.5f, 0.3f, 27.5f), Vec3(2.0999999f, 0.3f, 0.06f)),
               Box(Vec3(-8.f, 0.3f, 23.5f), Vec3(1.60000002f, 0.3f, 0.06f)),
               Box(Vec3(-9.60000038f, 0.3f, 25.5f), Vec3(0.06f, 0.3f, 2.f)),
               Box(Vec3(15.9349995f, 0.5f, -5.f), Vec3(1.78499997f, 0.5f, 0.11f)),
               Box(Vec3(16.8999996f, 0.5f, -16.3999996f), Vec3(0.3f, 0.5f, 0.3f)),
               Box(Vec3(7.0999999f, 0.5f, -16.3999996f), Vec3(0.3f, 0.5f, 0.3f)),
               Box(Vec3(8.39999962f, 0.55f, -5.80000019f), Vec3(1.5f, 0.55f, 0.4f)),
               Box(Vec3(9.125f, 0.5f, -5.f), Vec3(2.7249999f, 0.5f, 0.11f))};
    return g;
}

}  // namespace fry
