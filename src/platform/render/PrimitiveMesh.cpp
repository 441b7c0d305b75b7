// The built-in low-poly shapes.
#include "platform/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace fry {

namespace {

constexpr std::pair<Primitive, const char*> kNames[] = {
    {Primitive::Box, "Box"},         {Primitive::Cylinder, "Cylinder"}, {Primitive::Sphere, "Sphere"},
    {Primitive::Capsule, "Capsule"}, {Primitive::Cone, "Cone"},         {Primitive::Plane, "Plane"},
    {Primitive::Quad, "Quad"},
};

// Collects triangles so that each one is counter-clockwise on screen when seen from outside. The world is
// left-handed (x right, y up, z forward), so a front face's right-handed cross product points inward.
class TriangleSink {
public:
    explicit TriangleSink(std::vector<MeshVertex>& out) : m_out(out) {}

    void Tri(Vec3 a, Vec3 b, Vec3 c, const Vec3& outward, float aa = 1.f, float ab = 1.f, float ac = 1.f) {
        Vec3 cross = glm::cross(b - a, c - a);
        const float len = glm::length(cross);
        if (len < 1e-9f) return;  // a pole or a cap's centre: nothing to draw
        if (glm::dot(cross, outward) > 0.f) {
            std::swap(b, c);
            std::swap(ab, ac);
            cross = -cross;
        }
        const Vec3 n = -cross / len;
        m_out.push_back({a, n, aa});
        m_out.push_back({b, n, ab});
        m_out.push_back({c, n, ac});
    }
    // A convex solid around the origin: every face points away from it.
    void SolidTri(const Vec3& a, const Vec3& b, const Vec3& c) { Tri(a, b, c, (a + b + c) / 3.f); }
    void SolidQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
        SolidTri(a, b, c);
        SolidTri(a, c, d);
    }

private:
    std::vector<MeshVertex>& m_out;
};

// Triangulates a convex polygon of `n` corners (corner(i), i = 0..n-1, in order round it) in zig-zag order:
// 0 1 n-1, 1 n-1 2, ... On a software GPU every triangle shades whole blocks of pixels, and a fan from the
// centre shades the blocks at its hub once per side; the zig-zag covers the same polygon with two triangles
// fewer and no hub.
template <class Corner, class Emit>
void ZigZagPolygon(int n, Corner corner, Emit emit) {
    auto order = [n](int j) { return j % 2 ? (j + 1) / 2 : (n - j / 2) % n; };
    for (int k = 0; k + 2 < n; ++k)
        emit(corner(order(k)), corner(order(k + 1)), corner(order(k + 2)));
}

struct Ring {
    float y;
    float radius;
};

// A solid of revolution about the y axis through the given rings, bottom to top; zero-radius rings close it.
void Lathe(TriangleSink& sink, const std::vector<Ring>& rings, int segments) {
    auto point = [&](const Ring& r, int i) {
        const float a = 2.f * math::kPi * float(i % segments) / float(segments);
        return Vec3(r.radius * std::cos(a), r.y, r.radius * std::sin(a));
    };
    for (size_t k = 0; k + 1 < rings.size(); ++k) {
        const Ring &a = rings[k], &b = rings[k + 1];
        if (a.y == b.y && (a.radius == 0.f || b.radius == 0.f)) {
            // A flat cap: zig-zagged across its ring rather than fanned from the centre (see ZigZagPolygon).
            const Ring& rim = a.radius == 0.f ? b : a;
            ZigZagPolygon(
                segments, [&](int i) { return point(rim, i); },
                [&](const Vec3& p, const Vec3& q, const Vec3& r) { sink.SolidTri(p, q, r); });
            continue;
        }
        for (int i = 0; i < segments; ++i) {
            sink.SolidQuad(point(rings[k], i), point(rings[k], i + 1), point(rings[k + 1], i + 1),
                           point(rings[k + 1], i));
        }
    }
}

// Rings of a half sphere of radius 0.5 from latitude `fromDeg` to `toDeg`, its centre raised by `centreY`.
void AddSphereRings(std::vector<Ring>& rings, int stacks, float fromDeg, float toDeg, float centreY) {
    for (int s = 0; s <= stacks; ++s) {
        const float lat = (fromDeg + (toDeg - fromDeg) * float(s) / float(stacks)) * math::kDeg2Rad;
        rings.push_back({centreY + 0.5f * std::sin(lat), 0.5f * std::cos(lat)});
    }
}

void BuildBox(TriangleSink& sink) {
    const float h = 0.5f;
    const Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                       {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    sink.SolidQuad(p[0], p[1], p[2], p[3]);  // -z
    sink.SolidQuad(p[5], p[4], p[7], p[6]);  // +z
    sink.SolidQuad(p[4], p[0], p[3], p[7]);  // -x
    sink.SolidQuad(p[1], p[5], p[6], p[2]);  // +x
    sink.SolidQuad(p[3], p[2], p[6], p[7]);  // +y
    sink.SolidQuad(p[4], p[5], p[1], p[0]);  // -y
}

}  // namespace

const char* PrimitiveName(Primitive p) {
    for (const auto& [value, name] : kNames)
        if (value == p) return name;
    return "Box";
}

void to_json(nlohmann::json& j, const Primitive& p) {
    j = PrimitiveName(p);
}

void from_json(const nlohmann::json& j, Primitive& p) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        for (const auto& [value, name] : kNames) {
            if (text == name) {
                p = value;
                return;
            }
        }
    }
    throw nlohmann::json::type_error::create(
        302, "not a mesh shape: " + j.dump() + " (Box, Cylinder, Sphere, Capsule, Cone, Plane or Quad)", &j);
}

int PrimitiveMesh::ClampSegments(int segments) {
    return std::clamp(segments, kMinSegments, kMaxSegments);
}

std::vector<MeshVertex> PrimitiveMesh::Build(Primitive p, int segments, float capsuleHeight) {
    std::vector<MeshVertex> out;
    TriangleSink sink(out);
    const int seg = ClampSegments(segments);
    switch (p) {
        case Primitive::Box:
            BuildBox(sink);
            break;
        case Primitive::Cylinder:
            Lathe(sink, {{-0.5f, 0.f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.f}}, seg);
            break;
        case Primitive::Cone:
            Lathe(sink, {{-0.5f, 0.f}, {-0.5f, 0.5f}, {0.5f, 0.f}}, seg);
            break;
        case Primitive::Sphere: {
            std::vector<Ring> rings;
            AddSphereRings(rings, std::max(2, seg / 2), -90.f, 90.f, 0.f);
            Lathe(sink, rings, seg);
            break;
        }
        case Primitive::Capsule: {
            // Two half spheres joined by a straight part; the rings at the two equators make the sides.
            const float straight = std::max(capsuleHeight, 1.f) - 1.f;
            const int stacks = std::max(2, seg / 4);
            std::vector<Ring> rings;
            AddSphereRings(rings, stacks, -90.f, 0.f, -straight * 0.5f);
            AddSphereRings(rings, stacks, 0.f, 90.f, straight * 0.5f);
            Lathe(sink, rings, seg);
            break;
        }
        case Primitive::Plane:
            sink.Tri({-0.5f, 0.f, -0.5f}, {0.5f, 0.f, -0.5f}, {0.5f, 0.f, 0.5f}, {0, 1, 0});
            sink.Tri({-0.5f, 0.f, -0.5f}, {0.5f, 0.f, 0.5f}, {-0.5f, 0.f, 0.5f}, {0, 1, 0});
            break;
        case Primitive::Quad:
            sink.Tri({-0.5f, -0.5f, 0.f}, {0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {0, 0, -1});
            sink.Tri({-0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {-0.5f, 0.5f, 0.f}, {0, 0, -1});
            break;
    }
    return out;
}

std::vector<MeshVertex> PrimitiveMesh::BuildDisc(int segments, float solidRadius) {
    std::vector<MeshVertex> out;
    TriangleSink sink(out);
    const int seg = ClampSegments(segments);
    const float inner = std::clamp(solidRadius, 0.f, 0.5f);
    const Vec3 facing(0, 0, -1);
    auto at = [&](float r, int i) {
        const float a = 2.f * math::kPi * float(i % seg) / float(seg);
        return Vec3(r * std::cos(a), r * std::sin(a), 0.f);
    };
    if (inner > 1e-4f)
        ZigZagPolygon(
            seg, [&](int i) { return at(inner, i); },
            [&](const Vec3& a, const Vec3& b, const Vec3& c) { sink.Tri(a, b, c, facing); });
    for (int i = 0; i < seg; ++i) {
        if (inner < 0.5f - 1e-4f) {
            // The fading rim: full alpha on the inner ring, none at the edge.
            sink.Tri(at(inner, i), at(0.5f, i), at(0.5f, i + 1), facing, 1.f, 0.f, 0.f);
            sink.Tri(at(inner, i), at(0.5f, i + 1), at(inner, i + 1), facing, 1.f, 0.f, 1.f);
        }
    }
    return out;
}

}  // namespace fry
