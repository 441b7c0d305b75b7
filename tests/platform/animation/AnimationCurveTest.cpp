// Tests of rotation curves: the turn they give is the turn of their sampled angles, however it is worked out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/VecMatchers.h"
#include "platform/animation/AnimationClip.h"

namespace fry {
namespace {

using test::SameRotation;

AnimationCurve Rotation(std::vector<CurveKey> keys) {
    AnimationCurve c;
    c.property = CurveProperty::Rotation;
    c.keys = std::move(keys);
    return c;
}

// Swings about each axis (turned directly between key rotations), turns in two angles at once, half a turn
// or more in one step (those take the angles' own way round), a hold, a jump, and times outside the keys.
TEST(AnimationCurveTest, TheTurnIsTheTurnOfTheSampledAnglesAtEveryTime) {
    struct Case {
        const char* name;
        AnimationCurve curve;
    };
    const std::vector<Case> cases = {
        {"swing about y", Rotation({{0.f, Vec3(10, 0, 5)}, {1.f, Vec3(10, 120, 5)}})},
        {"swing about x under a yaw", Rotation({{0.f, Vec3(-30, 45, 0)}, {1.f, Vec3(60, 45, 0)}})},
        {"roll under pitch and yaw", Rotation({{0.f, Vec3(20, 70, -40)}, {1.f, Vec3(20, 70, 100)}})},
        {"wriggle", Rotation({{0.f, Vec3(0, 0, -15)}, {0.25f, Vec3(0, 0, 15)}, {0.5f, Vec3(0, 0, -15)}})},
        {"two angles at once", Rotation({{0.f, Vec3(0, 0, 0)}, {1.f, Vec3(80, 90, 0)}})},
        {"three quarters round", Rotation({{0.f, Vec3(0, 0, 0)}, {1.f, Vec3(0, 270, 0)}})},
        {"a whole turn", Rotation({{0.f, Vec3(0, 0, 0)}, {1.f, Vec3(0, 0, 360)}})},
        {"far from zero", Rotation({{0.f, Vec3(0, 350, 0)}, {1.f, Vec3(0, 370, 0)}})},
        {"hold then jump",
         Rotation(
             {{0.f, Vec3(5, 5, 5)}, {0.5f, Vec3(5, 5, 5)}, {0.5f, Vec3(0, 90, 0)}, {1.f, Vec3(0, 100, 0)}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (float t = -0.25f; t <= 1.25f; t += 1.f / 64.f) {
            SCOPED_TRACE(std::to_string(t));
            EXPECT_THAT(c.curve.SampleRotation(t),
                        SameRotation(math::QuatFromEuler(c.curve.Sample(t)), 1e-5f));
        }
    }
}

}  // namespace
}  // namespace fry
