// The built-in low-poly shapes: flat-shaded triangle lists (no shared vertices) of unit size, centred.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Math.h"

namespace fry {

enum class Primitive { Box, Cylinder, Sphere, Capsule, Cone, Plane, Quad };

// Template names are the enum names ("Box", "Cylinder", ...); anything else is refused with a reason.
void to_json(nlohmann::json& j, const Primitive& p);
void from_json(const nlohmann::json& j, Primitive& p);
const char* PrimitiveName(Primitive p);

struct MeshVertex {
    Vec3 position;
    Vec3 normal;  // the face's outward normal
    float alpha;  // multiplies the instance colour's alpha: soft rims of shadows and puffs
};

class PrimitiveMesh {
public:
    static constexpr int kMinSegments = 3;
    static constexpr int kMaxSegments = 64;

    // Unit shapes: box 1x1x1; cylinder and cone 1 across and 1 high (cone apex up); sphere 1 across;
    // capsule 1 across and `capsuleHeight` (>= 1) high; plane 1x1 on y = 0 facing +y; quad 1x1 on z = 0
    // facing -z. Round shapes use `segments` sides around.
    static std::vector<MeshVertex> Build(Primitive p, int segments, float capsuleHeight = 2.f);
    // A disc 1 across on z = 0 facing -z, opaque out to `solidRadius` (of 0.5) and fading to nothing at the
    // rim.
    static std::vector<MeshVertex> BuildDisc(int segments, float solidRadius);
    static int ClampSegments(int segments);
};

}  // namespace fry
