// Helpers of the physics tests: objects with one box or sphere collider placed in a scene.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"

namespace fry::test {

// Builds the objects the physics tests work on: Place creates a game object from a Placement, and
// AddBox and AddSphere put one collider on it and return that collider. Fields left out of a
// Placement mean the origin, no rotation, unit scale and layer 0.
struct Placement {
    Vec3 position{0.f};
    Vec3 euler{0.f};
    Vec3 scale{1.f};
    int layer = 0;
};

inline GameObject* Place(Scene& scene, const std::string& name, const Placement& p,
                         Transform* parent = nullptr) {
    GameObject* go = scene.CreateGameObject(name, parent);
    // These are local values, so under a parent the position, angles and scale are relative to it.
    go->transform().SetLocalPosition(p.position);
    go->transform().SetLocalEulerAngles(p.euler);
    go->transform().SetLocalScale(p.scale);
    go->SetLayer(p.layer);
    return go;
}

inline BoxCollider* AddBox(Scene& scene, const std::string& name, const Placement& p,
                           const Vec3& size = Vec3(2.f), bool trigger = false) {
    // Placed without a parent, so the placement is also the world one.
    auto* box = Place(scene, name, p)->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

inline SphereCollider* AddSphere(Scene& scene, const std::string& name, const Placement& p,
                                 float radius = 1.f, bool trigger = false) {
    auto* sphere = Place(scene, name, p)->AddComponent<SphereCollider>();
    sphere->radius = radius;
    sphere->isTrigger = trigger;
    return sphere;
}

inline Ray RayFrom(const Vec3& origin, const Vec3& direction) {
    Ray r;
    r.origin = origin;
    // Stored as given, without normalising.
    r.direction = direction;
    return r;
}

}  // namespace fry::test
