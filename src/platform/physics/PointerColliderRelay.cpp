// Pointer presses on scene colliders.
#include "platform/physics/PointerColliderRelay.h"

#include <limits>

#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"

namespace fry {

GameObject* PointerColliderRelay::Pick(const Scene& scene, const Ray& ray) {
    const auto hit =
        Physics::Raycast(scene, ray, std::numeric_limits<float>::infinity(), Physics::kAllLayers, false);
    return hit ? hit->gameObject : nullptr;
}

template <class Send>
void PointerColliderRelay::ForEachComponent(const Scene& scene, ObjectHandle target, Send&& send) {
    // Callbacks may destroy the object or add components to it: look it up again before every call.
    for (size_t i = 0;; ++i) {
        GameObject* go = scene.Get(target);
        if (!go || i >= go->Components().size()) return;
        Component* c = go->Components()[i].get();
        if (!c->IsDestroyed()) send(*c);
    }
}

void PointerColliderRelay::OnPress(const Scene& scene, const Ray& ray) {
    GameObject* go = Pick(scene, ray);
    m_pressed = go ? go->Handle() : ObjectHandle{};
    if (m_pressed) ForEachComponent(scene, m_pressed, [](Component& c) { c.SendMouseDown(); });
}

void PointerColliderRelay::OnRelease(const Scene& scene, const Ray& ray) {
    const ObjectHandle pressed = m_pressed;
    m_pressed = {};  // forgotten first: a callback may press again
    if (!pressed || !scene.Get(pressed)) return;
    GameObject* go = Pick(scene, ray);
    if (!go || go->Handle() != pressed) return;
    ForEachComponent(scene, pressed, [](Component& c) { c.SendMouseUpAsButton(); });
}

}  // namespace fry
