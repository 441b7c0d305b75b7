// Physics queries over a scene.
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"

namespace fry {

namespace {

// Cheapest checks first: most colliders fail the mask, so the hierarchy walk and the shape come last. The
// scene's lists hold disabled, inactive and just destroyed colliders too; this leaves them out.
bool Counts(const Collider& c, uint32_t layerMask, bool hitTriggers) {
    if ((Layers::Bit(c.Layer()) & layerMask) == 0) return false;
    if (c.isTrigger && !hitTriggers) return false;
    return c.IsActiveAndEnabled();
}

// False (with a warning) for a ray that has no direction or is not made of numbers.
bool NormalisedRay(const Ray& in, Ray& out, const char* query) {
    const float len = glm::length(in.direction);
    if (!(len > 1e-12f) || !std::isfinite(len) || !std::isfinite(in.origin.x) ||
        !std::isfinite(in.origin.y) || !std::isfinite(in.origin.z)) {
        Log::Warning(std::string("Physics.") + query + ": the ray has no usable direction or origin; no hit");
        return false;
    }
    out.origin = in.origin;
    out.direction = in.direction / len;
    return true;
}

template <class Visit>
void ForEachHit(const Scene& scene, const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers,
                Visit&& visit) {
    for (Collider* c : scene.CollidersToQuery()) {
        if (!Counts(*c, layerMask, hitTriggers)) continue;
        float distance = 0.f;
        Vec3 normal(0.f);
        if (!c->WorldShape().Raycast(ray, maxDistance, distance, normal)) continue;
        RaycastHit hit;
        hit.collider = c;
        hit.gameObject = &c->gameObject();
        hit.point = ray.GetPoint(distance);
        hit.normal = normal;
        hit.distance = distance;
        visit(hit);
    }
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Scene& scene, const Ray& ray, float maxDistance,
                                           uint32_t layerMask, bool hitTriggers) {
    Ray r;
    if (!NormalisedRay(ray, r, "Raycast")) return std::nullopt;
    std::optional<RaycastHit> best;
    ForEachHit(scene, r, maxDistance, layerMask, hitTriggers, [&](const RaycastHit& hit) {
        // Strictly nearer only: colliders come in creation order, so ties keep the oldest.
        if (!best || hit.distance < best->distance) best = hit;
    });
    return best;
}

std::vector<RaycastHit> Physics::RaycastAll(const Scene& scene, const Ray& ray, float maxDistance,
                                            uint32_t layerMask, bool hitTriggers) {
    std::vector<RaycastHit> hits;
    Ray r;
    if (!NormalisedRay(ray, r, "RaycastAll")) return hits;
    ForEachHit(scene, r, maxDistance, layerMask, hitTriggers,
               [&](const RaycastHit& hit) { hits.push_back(hit); });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const Scene& scene, const Vec3& center, float radius,
                                              uint32_t layerMask, bool hitTriggers) {
    std::vector<Collider*> out;
    if (!(radius >= 0.f) || !std::isfinite(center.x) || !std::isfinite(center.y) ||
        !std::isfinite(center.z)) {
        Log::Warning("Physics.OverlapSphere: the sphere has no usable centre or radius; nothing found");
        return out;
    }
    for (Collider* c : scene.CollidersToQuery())
        if (Counts(*c, layerMask, hitTriggers) && c->WorldShape().OverlapsSphere(center, radius))
            out.push_back(c);
    return out;
}

}  // namespace fry
