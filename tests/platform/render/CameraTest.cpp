// Tests of the camera's conversions between the world, the viewport, screen pixels and rays.
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../core/VecMatchers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fry::test {
namespace {

// Checks the camera's projections against geometry worked out by hand and against their own
// inverses. Each test places a camera of fixed pixel size in the fixture's scene, projects chosen
// world points, and compares the result within a small tolerance. Viewport results carry the
// fraction across, the fraction up and the depth along the view axis.
class CameraTest : public ::testing::Test {
protected:
    Camera* Make(const Vec3& position, const Vec3& euler) {
        GameObject* go = scene.CreateGameObject("Camera");
        go->transform().SetPosition(position);
        go->transform().SetEulerAngles(euler);
        Camera* cam = go->AddComponent<Camera>();
        // A portrait view with an aspect of 540 / 960 = 0.5625; the expected pixel values below
        // depend on it.
        cam->SetPixelSize(540, 960);
        return cam;
    }
    Scene scene;
};

TEST_F(CameraTest, PointOnTheAxisIsTheViewportCentreAtItsDistance) {
    Camera* cam = Make({1, 2, 3}, {30, 40, 0});
    const Vec3 p = cam->transform().Position() + cam->transform().Forward() * 7.5f;
    EXPECT_THAT(cam->WorldToViewportPoint(p), VecNear(Vec3(0.5f, 0.5f, 7.5f), 1e-4f));
    // Half of 540 by 960 gives 270 and 480. Scaling to pixels also scales rounding error, hence
    // the looser tolerance.
    EXPECT_THAT(cam->WorldToScreenPoint(p), VecNear(Vec3(270.f, 480.f, 7.5f), 1e-2f));
}

TEST_F(CameraTest, EdgesOfTheFieldOfViewAreTheViewportEdges) {
    Camera* cam = Make({0, 0, 0}, {0, 0, 0});
    cam->fieldOfView = 60.f;
    const float d = 4.f;
    // Half of the 60 degree vertical angle: 4 * tan(30) is about 2.309, and times the aspect the
    // half width is about 1.299.
    const float halfHeight = d * std::tan(30.f * math::kDeg2Rad);
    const float halfWidth = halfHeight * cam->Aspect();
    EXPECT_THAT(cam->WorldToViewportPoint({0, halfHeight, d}), VecNear(Vec3(0.5f, 1.f, d), 1e-4f));
    EXPECT_THAT(cam->WorldToViewportPoint({0, -halfHeight, d}), VecNear(Vec3(0.5f, 0.f, d), 1e-4f));
    EXPECT_THAT(cam->WorldToViewportPoint({halfWidth, 0, d}), VecNear(Vec3(1.f, 0.5f, d), 1e-4f));
    EXPECT_THAT(cam->WorldToViewportPoint({-halfWidth, 0, d}), VecNear(Vec3(0.f, 0.5f, d), 1e-4f));
}

TEST_F(CameraTest, TurnedCameraSeesWhatItFaces) {
    // Turned 90 degrees about y, the camera looks along +x with +z on its left.
    Camera* cam = Make({0, 0, 0}, {0, 90, 0});
    // The point lies 5 ahead and 1 to the left, so its depth is 5 and its x falls below the
    // centre.
    const Vec3 v = cam->WorldToViewportPoint({5, 0, 1});
    EXPECT_NEAR(v.z, 5.f, 1e-4f);
    EXPECT_LT(v.x, 0.5f);
    EXPECT_LT(cam->WorldToViewportPoint({-5, 0, 0}).z, 0.f);  // behind
}

TEST_F(CameraTest, ScreenRayPassesBackThroughThePointItCameFrom) {
    Camera* cam = Make({2, 5, -8}, {25, -15, 0});
    const Vec3 points[] = {{0, 0, 0}, {3, 1, 2}, {-4, -2, 10}, {2.5f, 5.2f, -6.f}};
    for (const Vec3& world : points) {
        const Vec3 screen = cam->WorldToScreenPoint(world);
        // Vec2 drops the depth, so the ray is built from the pixel position alone.
        const Ray ray = cam->ScreenPointToRay(Vec2(screen));
        // The closest approach of the ray to the point.
        const float along = glm::dot(world - ray.origin, ray.direction);
        // A point behind the origin could still lie on the ray's line, so the sign is checked too.
        EXPECT_GT(along, 0.f);
        EXPECT_LT(glm::length(ray.GetPoint(along) - world), 1e-3f)
            << world.x << "," << world.y << "," << world.z;
        // This round trip keeps the depth, so it must return the point itself.
        EXPECT_THAT(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), VecNear(world, 1e-3f));
    }
}

}  // namespace
}  // namespace fry::test
