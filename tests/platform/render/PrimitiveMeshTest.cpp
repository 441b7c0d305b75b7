// Tests of the built-in shapes: closed, outward-facing, flat-shaded, unit-sized triangle lists.
#include "platform/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fry::test {
namespace {

struct ShapeCase {
    Primitive shape;
    Vec3 min, max;  // the bounds of the unit shape
    bool solid;     // closed around its centre
};

class PrimitiveShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveShapeTest, FacesPointOutAndWindCounterClockwiseFromOutside) {
    const ShapeCase& c = GetParam();
    const auto v = PrimitiveMesh::Build(c.shape, 12, 2.f);
    ASSERT_FALSE(v.empty());
    ASSERT_EQ(v.size() % 3, 0u);
    for (size_t i = 0; i < v.size(); i += 3) {
        const Vec3 &a = v[i].position, &b = v[i + 1].position, &d = v[i + 2].position;
        const Vec3 n = v[i].normal;
        EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);
        // Flat: the three corners share the face normal.
        EXPECT_EQ(v[i + 1].normal, n);
        EXPECT_EQ(v[i + 2].normal, n);
        // In this left-handed world a front face's right-handed cross product points into the shape.
        const Vec3 cross = glm::cross(b - a, d - a);
        EXPECT_LT(glm::dot(cross, n), 0.f) << "triangle " << i / 3;
        if (c.solid) {
            EXPECT_GT(glm::dot((a + b + d) / 3.f, n), 0.f) << "triangle " << i / 3;
        }
    }
}

TEST_P(PrimitiveShapeTest, FillsItsUnitBounds) {
    const ShapeCase& c = GetParam();
    Vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& m : PrimitiveMesh::Build(c.shape, 16, 2.f)) {
        lo = glm::min(lo, m.position);
        hi = glm::max(hi, m.position);
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(lo[k], c.min[k], 1e-4f) << "axis " << k;
        EXPECT_NEAR(hi[k], c.max[k], 1e-4f) << "axis " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveShapeTest,
    ::testing::Values(ShapeCase{Primitive::Box, Vec3(-0.5f), Vec3(0.5f), true},
                      ShapeCase{Primitive::Cylinder, Vec3(-0.5f), Vec3(0.5f), true},
                      ShapeCase{Primitive::Sphere, Vec3(-0.5f), Vec3(0.5f), true},
                      ShapeCase{Primitive::Capsule, Vec3(-0.5f, -1.f, -0.5f), Vec3(0.5f, 1.f, 0.5f), true},
                      ShapeCase{Primitive::Cone, Vec3(-0.5f), Vec3(0.5f), true},
                      ShapeCase{Primitive::Plane, Vec3(-0.5f, 0.f, -0.5f), Vec3(0.5f, 0.f, 0.5f), false},
                      ShapeCase{Primitive::Quad, Vec3(-0.5f, -0.5f, 0.f), Vec3(0.5f, 0.5f, 0.f), false}),
    [](const auto& p) { return std::string(PrimitiveName(p.param.shape)); });

TEST(PrimitiveMeshTest, SegmentsSetTheRoundnessWithinLimits) {
    // A cylinder has a side of two triangles per segment and two flat caps of two triangles fewer than their
    // corners.
    EXPECT_EQ(PrimitiveMesh::Build(Primitive::Cylinder, 8).size(), (8u * 2u + 2u * 6u) * 3u);
    EXPECT_EQ(PrimitiveMesh::Build(Primitive::Cylinder, 1).size(),
              PrimitiveMesh::Build(Primitive::Cylinder, 3).size());
    EXPECT_EQ(PrimitiveMesh::Build(Primitive::Cylinder, 1000).size(),
              PrimitiveMesh::Build(Primitive::Cylinder, PrimitiveMesh::kMaxSegments).size());
}

TEST(PrimitiveMeshTest, CapsuleEndsStayRoundAtAnyHeight) {
    for (float height : {1.f, 1.5f, 3.f}) {
        float top = -1e9f;
        for (const MeshVertex& m : PrimitiveMesh::Build(Primitive::Capsule, 16, height)) {
            top = std::max(top, m.position.y);
            // Every point lies within half a unit of the straight middle segment.
            const float straight = (height - 1.f) * 0.5f;
            const Vec3 nearest(0.f, glm::clamp(m.position.y, -straight, straight), 0.f);
            EXPECT_LE(glm::length(m.position - nearest), 0.5f + 1e-4f);
        }
        EXPECT_NEAR(top, height * 0.5f, 1e-4f);
    }
}

TEST(PrimitiveMeshTest, DiscIsSolidInsideAndFadesToTheRim) {
    const auto v = PrimitiveMesh::BuildDisc(12, 0.2f);
    ASSERT_FALSE(v.empty());
    for (const MeshVertex& m : v) {
        const float r = glm::length(Vec2(m.position));
        if (r < 0.2f + 1e-4f) {
            EXPECT_EQ(m.alpha, 1.f);
        } else if (r > 0.5f - 1e-4f) {
            EXPECT_EQ(m.alpha, 0.f);
        }
        EXPECT_EQ(m.normal, Vec3(0, 0, -1));
    }
}

// The solid middle covers the inner polygon once: its triangles add up to the polygon's area, none is flipped
// or empty, and together with the rim they cover the whole disc.
TEST(PrimitiveMeshTest, DiscMiddleCoversItsPolygonOnceWithoutAHub) {
    struct Case {
        int segments;
        float solid;
    };
    for (const Case c : {Case{3, 0.25f}, Case{6, 0.25f}, Case{7, 0.36f}, Case{12, 0.36f}, Case{20, 0.25f}}) {
        SCOPED_TRACE(c.segments);
        const auto v = PrimitiveMesh::BuildDisc(c.segments, c.solid);
        auto area = [](float r, int n) {
            return 0.5f * float(n) * r * r * std::sin(2.f * math::kPi / float(n));
        };
        float middle = 0.f, whole = 0.f;
        int middleTriangles = 0;
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            const Vec3 e1 = v[i + 1].position - v[i].position, e2 = v[i + 2].position - v[i].position;
            // Seen from the front (-z) every triangle turns the same way.
            const float signedArea = 0.5f * (e1.x * e2.y - e1.y * e2.x);
            EXPECT_GT(signedArea, 1e-6f);
            whole += signedArea;
            if (v[i].alpha == 1.f && v[i + 1].alpha == 1.f && v[i + 2].alpha == 1.f) {
                middle += signedArea;
                ++middleTriangles;
            }
        }
        EXPECT_EQ(middleTriangles, c.segments - 2);
        EXPECT_NEAR(middle, area(c.solid, c.segments), 1e-4f);
        EXPECT_NEAR(whole, area(0.5f, c.segments), 1e-4f);
    }
}

TEST(PrimitiveMeshTest, TemplateNamesReadBackAndUnknownOnesAreRefused) {
    for (Primitive p : {Primitive::Box, Primitive::Cylinder, Primitive::Sphere, Primitive::Capsule,
                        Primitive::Cone, Primitive::Plane, Primitive::Quad}) {
        const nlohmann::json j = p;
        EXPECT_EQ(j.get<std::string>(), PrimitiveName(p));
        EXPECT_EQ(j.get<Primitive>(), p);
    }
    EXPECT_THROW(nlohmann::json("Cube").get<Primitive>(), nlohmann::json::exception);
    EXPECT_THROW(nlohmann::json(2).get<Primitive>(), nlohmann::json::exception);
}

}  // namespace
}  // namespace fry::test
