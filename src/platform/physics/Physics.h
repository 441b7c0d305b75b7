// Physics queries over a scene: rays (nearest hit or all hits) and sphere overlaps, filtered by layer mask.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace fry {

class Collider;
class GameObject;
class Scene;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;
};

// Stateless: every query looks at the colliders as they stand at the moment of the call. Only colliders that
// are enabled on objects active in the hierarchy count. Rays with a direction that is not unit length are
// normalised; distances are in world units along the ray.
class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    // The nearest hit within maxDistance on the layers of the mask; among equally near colliders the oldest.
    static std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, float maxDistance,
                                             uint32_t layerMask = kAllLayers, bool hitTriggers = false);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Scene& scene, const Ray& ray, float maxDistance,
                                              uint32_t layerMask = kAllLayers, bool hitTriggers = false);
    // The colliders touching the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(const Scene& scene, const Vec3& center, float radius,
                                                uint32_t layerMask = kAllLayers, bool hitTriggers = false);
};

}  // namespace fry
