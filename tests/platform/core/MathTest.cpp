// Tests of the Euler-angle convention (applied z, x, then y), look rotations, Repeat360 and the smoothing step.
#include "platform/core/Math.h"

#include <gtest/gtest.h>

#include <cmath>

#include "VecMatchers.h"

namespace fry {
namespace {

using test::EulerNear;
using test::SameRotation;
using test::VecNear;

TEST(EulerConvention, YawOfNinetyTurnsForwardIntoRight) {
    const Quat q = math::QuatFromEuler(Vec3(0, 90, 0));
    EXPECT_THAT(math::Forward(q), VecNear(Vec3(1, 0, 0), 1e-6f));
    EXPECT_THAT(math::Right(q), VecNear(Vec3(0, 0, -1), 1e-6f));
    EXPECT_THAT(math::Up(q), VecNear(Vec3(0, 1, 0), 1e-6f));
}

TEST(EulerConvention, AppliesZThenXThenY) {
    // Roll 90 takes +x to +y, pitch 90 then takes +y to +z, yaw 90 then takes +z to +x.
    const Quat q = math::QuatFromEuler(Vec3(90, 90, 90));
    EXPECT_THAT(q * Vec3(1, 0, 0), VecNear(Vec3(1, 0, 0), 1e-6f));
    // Pitch 90 alone points the nose down: +z goes to -y.
    EXPECT_THAT(math::Forward(math::QuatFromEuler(Vec3(90, 0, 0))), VecNear(Vec3(0, -1, 0), 1e-6f));
    // Roll 90 alone turns the top to the left: +y goes to -x.
    EXPECT_THAT(math::Up(math::QuatFromEuler(Vec3(0, 0, 90))), VecNear(Vec3(-1, 0, 0), 1e-6f));
}

struct EulerCase {
    Vec3 in;
    Vec3 expected;            // what EulerFromQuat gives back, each in [0, 360)
    float tolerance = 2e-3f;  // degrees; close to the vertical yaw and roll are less well defined
};

class EulerReadBack : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerReadBack, GivesCanonicalAnglesInRange) {
    const Vec3 out = math::EulerFromQuat(math::QuatFromEuler(GetParam().in));
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(out[i], 0.f);
        EXPECT_LT(out[i], 360.f);
    }
    EXPECT_THAT(out, EulerNear(GetParam().expected, GetParam().tolerance));
}

INSTANTIATE_TEST_SUITE_P(
    Table, EulerReadBack,
    testing::Values(
        EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{0, 90, 0}, {0, 90, 0}},
        EulerCase{{10, 20, 30}, {10, 20, 30}}, EulerCase{{-10, 0, 0}, {350, 0, 0}},
        EulerCase{{0, -90, 0}, {0, 270, 0}}, EulerCase{{0, 0, 450}, {0, 0, 90}},
        EulerCase{{45, 300, 200}, {45, 300, 200}}, EulerCase{{330, 10, 350}, {330, 10, 350}},
        // Pitch beyond the vertical reads back as the mirrored pitch with yaw and roll turned 180.
        EulerCase{{120, 0, 0}, {60, 180, 180}}, EulerCase{{180, 0, 0}, {0, 180, 180}},
        // Straight down or up: yaw and roll share an axis, all of it goes to yaw.
        EulerCase{{90, 30, 20}, {90, 10, 0}}, EulerCase{{90, 0, 0}, {90, 0, 0}},
        EulerCase{{270, 30, 20}, {270, 50, 0}}, EulerCase{{-90, 0, 45}, {270, 45, 0}},
        // Close to the vertical but not on it: all three angles survive.
        EulerCase{{89.5f, 30, 20}, {89.5f, 30, 20}}, EulerCase{{89.9f, 30, 20}, {89.9f, 30, 20}, 0.02f},
        EulerCase{{270.2f, 30, 20}, {270.2f, 30, 20}, 0.02f}));

class EulerRoundTrip : public testing::TestWithParam<Vec3> {};

TEST_P(EulerRoundTrip, ReadBackAnglesGiveTheSameRotation) {
    const Quat q = math::QuatFromEuler(GetParam());
    const Quat again = math::QuatFromEuler(math::EulerFromQuat(q));
    EXPECT_THAT(again, SameRotation(q, 1e-4f))
        << "angles read back: " << testing::PrintToString(math::EulerFromQuat(q));
}

INSTANTIATE_TEST_SUITE_P(Table, EulerRoundTrip,
                         testing::Values(Vec3(0, 0, 0), Vec3(10, 20, 30), Vec3(-170, 80, 190),
                                         Vec3(123, 234, 345), Vec3(90, 30, 20), Vec3(270, 30, 20),
                                         Vec3(89, 30, 20), Vec3(89.8f, 30, 160), Vec3(89.9f, 30, 20),
                                         Vec3(89.99f, -40, 170), Vec3(90.1f, 30, 20), Vec3(269.9f, 30, 20),
                                         Vec3(270.2f, 30, 20), Vec3(-89.95f, 200, -120), Vec3(0, 0, 180),
                                         Vec3(180, 180, 180)));

TEST(EulerRoundTrip, ManyRotationsOverTheWholeSphere) {
    // A deterministic sweep; each read-back must rebuild the same turn.
    for (int i = 0; i < 2000; ++i) {
        const Vec3 e(std::fmod(i * 37.7f, 360.f), std::fmod(i * 91.3f, 360.f), std::fmod(i * 13.1f, 360.f));
        const Quat q = math::QuatFromEuler(e);
        ASSERT_THAT(math::QuatFromEuler(math::EulerFromQuat(q)), SameRotation(q, 1e-4f))
            << "angles in: " << testing::PrintToString(e);
    }
}

struct LookCase {
    Vec3 forward;
    Vec3 up;
    Vec3 euler;
};

class LookRotationTable : public testing::TestWithParam<LookCase> {};

TEST_P(LookRotationTable, PointsForwardAndKeepsUpright) {
    const LookCase& c = GetParam();
    const Quat q = math::LookRotation(c.forward, c.up);
    EXPECT_THAT(math::Forward(q), VecNear(glm::normalize(c.forward), 1e-5f));
    EXPECT_THAT(math::EulerFromQuat(q), EulerNear(c.euler, 1e-3f));
    EXPECT_NEAR(glm::length(q), 1.f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LookRotationTable,
    testing::Values(LookCase{{0, 0, 1}, {0, 1, 0}, {0, 0, 0}}, LookCase{{1, 0, 0}, {0, 1, 0}, {0, 90, 0}},
                    LookCase{{-1, 0, 0}, {0, 1, 0}, {0, 270, 0}},
                    LookCase{{0, 0, -5}, {0, 1, 0}, {0, 180, 0}}, LookCase{{0, -1, 1}, {0, 1, 0}, {45, 0, 0}},
                    LookCase{{1, 1, 0}, {0, 1, 0}, {315, 90, 0}},
                    // Up given as "the side": the object lies on its flank.
                    LookCase{{0, 0, 1}, {1, 0, 0}, {0, 0, 270}},
                    // Straight down (a top-down camera) or up: a plain pitch, no yaw.
                    LookCase{{0, -1, 0}, {0, 1, 0}, {90, 0, 0}}, LookCase{{0, 3, 0}, {0, 1, 0}, {270, 0, 0}},
                    // Up given along forward: falls back to the world's up.
                    LookCase{{1, 0, 0}, {1, 0, 0}, {0, 90, 0}}));

TEST(LookRotation, ZeroDirectionGivesNoTurn) {
    EXPECT_THAT(math::LookRotation(Vec3(0)), SameRotation(Quat(1, 0, 0, 0), 1e-6f));
}

TEST(LookRotation, UpIsOrthogonalisedAgainstForward) {
    const Quat q = math::LookRotation(Vec3(0, 0, 1), Vec3(0, 1, 1));
    EXPECT_THAT(math::Up(q), VecNear(Vec3(0, 1, 0), 1e-5f));
}

struct RepeatCase {
    float in;
    float out;
};

class Repeat360Table : public testing::TestWithParam<RepeatCase> {};

TEST_P(Repeat360Table, WrapsIntoZeroTo360) {
    const float r = math::Repeat360(GetParam().in);
    EXPECT_NEAR(r, GetParam().out, 1e-3f);
    EXPECT_GE(r, 0.f);
    EXPECT_LT(r, 360.f);
}

INSTANTIATE_TEST_SUITE_P(Table, Repeat360Table,
                         testing::Values(RepeatCase{0, 0}, RepeatCase{360, 0}, RepeatCase{720, 0},
                                         RepeatCase{-90, 270}, RepeatCase{-360, 0}, RepeatCase{450, 90},
                                         RepeatCase{-1e-7f, 0}, RepeatCase{-1e-20f, 0},
                                         RepeatCase{359.5f, 359.5f}, RepeatCase{-725, 355}));

// The camera's smoothing: from 10 m away it is nearly there after a second, never passes the target
// however long the step, and a step of no time moves nothing and makes no NaN.
TEST(SmoothDamp, ClosesInWithoutOvershootForAnyStep) {
    const Vec3 target(0, 0, 0);
    for (const float dt : {1.f / 60.f, 0.1f, 0.5f, 5.f}) {
        Vec3 pos(0, 0, 10), v(0);
        float last = 10.f;
        for (float t = 0.f; t < 1.f; t += dt) {
            pos = math::SmoothDamp(pos, target, v, 0.2f, dt);
            ASSERT_GE(pos.z, 0.f) << "dt " << dt;
            ASSERT_LE(pos.z, last) << "dt " << dt;
            last = pos.z;
        }
        EXPECT_LT(pos.z, 0.05f) << "dt " << dt;
    }
    Vec3 v(1, 2, 3);
    const Vec3 still = math::SmoothDamp(Vec3(4, 5, 6), target, v, 0.2f, 0.f);
    EXPECT_EQ(still, Vec3(4, 5, 6));
    EXPECT_EQ(v, Vec3(1, 2, 3));
    Vec3 none(0);
    const Vec3 zeroTime = math::SmoothDamp(Vec3(1, 0, 0), target, none, 0.f, 1.f / 60.f);
    EXPECT_FALSE(std::isnan(zeroTime.x));
    EXPECT_GE(zeroTime.x, 0.f);
}

}  // namespace
}  // namespace fry
