// Overlap tests of oriented boxes and spheres, and the world shapes colliders take from their transforms.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "PhysicsTestScene.h"
#include "platform/physics/ColliderShape.h"

namespace fry {
namespace {

using test::Placement;

// Checks shape overlap from two directions, then checks how colliders turn transforms into shapes.
// Hand-written pairs pin exact answers, including that touching counts as overlapping. Thousands
// of seeded random box pairs are then compared with ReferenceBoxBox, a slower separating-axis test
// built from projected corners, which also reports how near each pair is to a borderline answer.
// The last tests place objects in a scene and compare the fields of WorldShape with numbers worked
// out by hand. Box takes half extents, not full sizes, and its angles are in degrees.
ColliderShape Box(const Vec3& center, const Vec3& euler, const Vec3& half) {
    return ColliderShape::Box(center, math::QuatFromEuler(euler), half);
}

struct OverlapCase {
    const char* name;
    ColliderShape a;
    ColliderShape b;
    bool overlaps;
};

TEST(ColliderShapeOverlap, TableOfShapePairs) {
    const Vec3 unit(1.f);
    // The corner rows bracket one distance: the box's edge at (1, 1) lies sqrt(0.5), about 0.707,
    // from a sphere at (1.5, 1.5), so radius 0.6 misses and 0.8 hits. Likewise the turned box
    // reaches 1.414 along x: the sphere at 1.8 starts at 1.3 and hits, the one at 2.0 starts at
    // 1.5 and misses.
    const OverlapCase cases[] = {
        {"spheres apart", ColliderShape::Sphere(Vec3(0), 1), ColliderShape::Sphere(Vec3(2.1f, 0, 0), 1),
         false},
        {"spheres touching", ColliderShape::Sphere(Vec3(0), 1), ColliderShape::Sphere(Vec3(0, 2, 0), 1),
         true},
        {"sphere inside sphere", ColliderShape::Sphere(Vec3(0), 3), ColliderShape::Sphere(Vec3(0.5f), 0.1f),
         true},
        {"sphere beside box face", Box(Vec3(0), Vec3(0), unit), ColliderShape::Sphere(Vec3(1.4f, 0, 0), 0.5f),
         true},
        {"sphere off box face", Box(Vec3(0), Vec3(0), unit), ColliderShape::Sphere(Vec3(1.6f, 0, 0), 0.5f),
         false},
        // Within the box's bounding sphere and its axis-aligned bounds, but clear of its corner.
        {"sphere near box corner", Box(Vec3(0), Vec3(0), unit),
         ColliderShape::Sphere(Vec3(1.5f, 1.5f, 0), 0.6f), false},
        {"sphere at box corner", Box(Vec3(0), Vec3(0), unit),
         ColliderShape::Sphere(Vec3(1.5f, 1.5f, 0), 0.8f), true},
        {"sphere inside box", Box(Vec3(0), Vec3(0), Vec3(5)), ColliderShape::Sphere(Vec3(1, 2, 3), 0.5f),
         true},
        // A box turned 45 degrees about y reaches sqrt(2) along x.
        {"sphere reaches turned box corner", Box(Vec3(0), Vec3(0, 45, 0), unit),
         ColliderShape::Sphere(Vec3(1.8f, 0, 0), 0.5f), true},
        {"sphere misses turned box corner", Box(Vec3(0), Vec3(0, 45, 0), unit),
         ColliderShape::Sphere(Vec3(2.0f, 0, 0), 0.5f), false},
        {"boxes apart", Box(Vec3(0), Vec3(0), unit), Box(Vec3(0, 0, 2.1f), Vec3(0), unit), false},
        {"boxes touching", Box(Vec3(0), Vec3(0), unit), Box(Vec3(0, 0, 2), Vec3(0), unit), true},
        {"box inside box", Box(Vec3(0), Vec3(0), Vec3(4)), Box(Vec3(1), Vec3(10, 20, 30), Vec3(0.5f)), true},
        // The turned box's own axes separate them although their axis-aligned bounds overlap.
        {"turned box clear of corner", Box(Vec3(0), Vec3(0), unit),
         Box(Vec3(1.6f, 1.6f, 0), Vec3(0, 0, 45), Vec3(0.5f)), false},
        {"turned box into corner", Box(Vec3(0), Vec3(0), unit),
         Box(Vec3(1.2f, 1.2f, 0), Vec3(0, 0, 45), Vec3(0.5f)), true},
        {"long thin boxes crossing", Box(Vec3(0), Vec3(0), Vec3(5, 0.1f, 0.1f)),
         Box(Vec3(0), Vec3(0, 90, 0), Vec3(5, 0.1f, 0.1f)), true},
        {"long thin boxes stacked apart", Box(Vec3(0), Vec3(0), Vec3(5, 0.1f, 0.1f)),
         Box(Vec3(0, 0.25f, 0), Vec3(0, 90, 0), Vec3(5, 0.1f, 0.1f)), false},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps);
        // Swapping the operands also runs the mixed rows as sphere against box, so both orders of
        // the two kinds are covered.
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps) << "not symmetric";
    }
}

// A plain reference: project the corners of both boxes on each of the 15 candidate axes.
bool ReferenceBoxBox(const ColliderShape& a, const ColliderShape& b, float& smallestGap) {
    auto corners = [](const ColliderShape& s) {
        std::array<Vec3, 8> out;
        // The three low bits of i pick the sign along each axis: i = 5 (binary 101) gives +x, -y,
        // +z.
        for (int i = 0; i < 8; ++i)
            out[i] = s.center + s.axes[0] * s.halfExtents.x * ((i & 1) ? 1.f : -1.f) +
                     s.axes[1] * s.halfExtents.y * ((i & 2) ? 1.f : -1.f) +
                     s.axes[2] * s.halfExtents.z * ((i & 4) ? 1.f : -1.f);
        return out;
    };
    const auto ca = corners(a);
    const auto cb = corners(b);
    // The three axes of each box are its face normals; the cross products below add the directions
    // that separate edge from edge.
    std::vector<Vec3> candidates(a.axes, a.axes + 3);
    candidates.insert(candidates.end(), b.axes, b.axes + 3);
    for (const Vec3& u : a.axes)
        for (const Vec3& v : b.axes) {
            const Vec3 c = glm::cross(u, v);
            // Parallel edges give a cross product near zero, which normalising would turn into NaN
            // or noise. Dropping it loses nothing, since the face normals already cover that
            // arrangement.
            if (glm::length(c) > 1e-3f) candidates.push_back(glm::normalize(c));
        }
    smallestGap = std::numeric_limits<float>::max();
    bool separated = false;
    for (const Vec3& axis : candidates) {
        float minA = 1e30f, maxA = -1e30f, minB = 1e30f, maxB = -1e30f;
        for (const Vec3& p : ca) {
            minA = std::min(minA, glm::dot(p, axis));
            maxA = std::max(maxA, glm::dot(p, axis));
        }
        for (const Vec3& p : cb) {
            minB = std::min(minB, glm::dot(p, axis));
            maxB = std::max(maxB, glm::dot(p, axis));
        }
        // Positive is the distance between the two intervals, negative the depth by which they
        // overlap. For A [-1, 1] and B [1.5, 2.5] it is max(0.5, -3.5) = 0.5; for B [0.5, 2] it is
        // max(-0.5, -3) = -0.5.
        const float gap = std::max(minB - maxA, minA - maxB);
        // Taken over all axes, even once one has separated the boxes, so a pair that is borderline
        // on a single axis is reported as such.
        smallestGap = std::min(smallestGap, std::abs(gap));
        // One separating axis is enough to prove two convex boxes apart. The strict comparison
        // keeps touching boxes overlapping, as in the table.
        if (gap > 0.f) separated = true;
    }
    return !separated;
}

TEST(ColliderShapeOverlap, TurnedBoxesAgreeWithCornerProjection) {
    // Random turned boxes exercise the edge-against-edge axes that hand-made cases rarely reach.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> angle(0.f, 360.f);
    std::uniform_real_distribution<float> size(0.1f, 1.5f);
    std::uniform_real_distribution<float> offset(-3.f, 3.f);
    int compared = 0;
    int overlapping = 0;
    for (int i = 0; i < 4000; ++i) {
        const ColliderShape a =
            Box(Vec3(0), Vec3(angle(rng), angle(rng), angle(rng)), Vec3(size(rng), size(rng), size(rng)));
        const ColliderShape b =
            Box(Vec3(offset(rng), offset(rng), offset(rng)), Vec3(angle(rng), angle(rng), angle(rng)),
                Vec3(size(rng), size(rng), size(rng)));
        float gap = 0.f;
        const bool expected = ReferenceBoxBox(a, b, gap);
        if (gap < 1e-3f) continue;  // too close to touching to call either way in floats
        ++compared;
        overlapping += expected ? 1 : 0;
        ASSERT_EQ(a.Overlaps(b), expected) << "case " << i;
    }
    // Guards against a hollow pass: if the skip above dropped most pairs, or nearly all pairs gave
    // the same answer, agreement would prove little. Both outcomes must occur more than 300 times.
    EXPECT_GT(compared, 3000);
    EXPECT_GT(overlapping, 300);
    EXPECT_LT(overlapping, compared - 300);
}

TEST(ColliderShapeWorld, BoxFollowsPositionRotationAndLossyScale) {
    Scene scene;
    GameObject* parent = test::Place(scene, "Parent", {Vec3(10, 0, 0), Vec3(0, 90, 0), Vec3(2.f)});
    GameObject* child =
        test::Place(scene, "Child", {Vec3(0, 0, 1), Vec3(0), Vec3(1, 3, 1)}, &parent->transform());
    auto* box = child->AddComponent<BoxCollider>();
    box->size = Vec3(1, 1, 2);
    box->center = Vec3(0, 0, 0.5f);

    const ColliderShape s = box->WorldShape();
    // Stops here on a wrong kind, since the box fields checked below would mean nothing.
    ASSERT_EQ(s.kind, ColliderShape::Kind::Box);
    // Child at parent-local z 1 (scaled 2), plus the centre's 0.5 (scaled 2): 3 along the parent's +z = +x.
    EXPECT_NEAR(s.center.x, 13.f, 1e-4f);
    EXPECT_NEAR(s.center.z, 0.f, 1e-4f);
    // Half of size times the scales of parent and child: x 1 * 2 * 1 / 2 = 1, y 1 * 2 * 3 / 2 = 3,
    // z 2 * 2 * 1 / 2 = 2.
    EXPECT_NEAR(s.halfExtents.x, 1.f, 1e-4f);
    EXPECT_NEAR(s.halfExtents.y, 3.f, 1e-4f);
    EXPECT_NEAR(s.halfExtents.z, 2.f, 1e-4f);
    // A value of 1 despite the parent's scale of 2 also shows that axes stay unit length and scale
    // goes into the half extents alone.
    EXPECT_NEAR(s.axes[2].x, 1.f, 1e-4f) << "local +z should point along world +x";
}

TEST(ColliderShapeWorld, SphereTakesLargestScaleAxisAndNegativeScaleKeepsSize) {
    Scene scene;
    auto* sphere = test::AddSphere(scene, "Ball", {Vec3(0), Vec3(0), Vec3(1, -4, 2)}, 0.5f);
    // The largest scale by magnitude is 4, so 0.5 * 4 = 2; comparing signed values would pick 2
    // and give a radius of 1.
    EXPECT_NEAR(sphere->WorldShape().radius, 2.f, 1e-5f);
    auto* box = test::AddBox(scene, "Mirrored", {Vec3(0), Vec3(0), Vec3(-2, 1, 1)}, Vec3(1));
    // Size 1 at scale -2 gives 1 * 2 / 2 = 1; a negative half extent would turn the box inside
    // out.
    EXPECT_NEAR(box->WorldShape().halfExtents.x, 1.f, 1e-5f);
}

}  // namespace
}  // namespace fry
