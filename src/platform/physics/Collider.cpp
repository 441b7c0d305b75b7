// The base of the physics shapes on scene objects.
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace fry {

Collider::~Collider() {
    // Normally OnDisable has already ended its pairs; this only keeps the world from holding a freed pointer.
    if (m_world) m_world->ForgetCollider(*this);
}

int Collider::Layer() const {
    return gameObject().Layer();
}

void Collider::OnDisable() {
    // Disabling, deactivating and destroying all pass here while the collider is still whole, so the other
    // side of each pair can be told with a valid reference to it.
    if (m_world) m_world->OnColliderLeft(*this);
}

}  // namespace fry
