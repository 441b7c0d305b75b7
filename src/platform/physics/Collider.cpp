// The base of the physics shapes on scene objects.
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace fry {

Collider::~Collider() {
    // Normally OnDisable has already ended its pairs; this only keeps the world from holding a freed pointer.
    if (m_world) m_world->ForgetCollider(*this);
    // Freed only by its scene, which outlives its objects; until now the queries skipped it as destroyed.
    if (m_listedIn) {
        m_listedIn->LeaveActiveColliders(this, CreationIndex());
        m_listedIn->UnlistCollider(this, CreationIndex());
    }
}

int Collider::Layer() const {
    return gameObject().Layer();
}

bool Collider::Current(Stamp& stamp) const {
    const uint64_t version = transform().WorldVersion();
    const Vec3 size = ShapeSize();
    // Compared as given: a NaN field never matches, so a broken shape is simply worked out every time.
    if (stamp.known && version == stamp.version && center == stamp.center && size == stamp.size) return true;
    stamp = {version, center, size, true};
    return false;
}

const ColliderShape& Collider::WorldShape() const {
    if (!Current(m_shapeStamp)) m_shape = ShapeInWorld();
    return m_shape;
}

Vec3 Collider::WorldBoundCenter() const {
    if (!Current(m_boundStamp)) BoundInWorld(m_boundCenter, m_bound);
    return m_boundCenter;
}

float Collider::WorldBound() const {
    if (!Current(m_boundStamp)) BoundInWorld(m_boundCenter, m_bound);
    return m_bound;
}

void Collider::WorldBoundSphere(Vec3& boundCenter, float& radius) const {
    if (!Current(m_boundStamp)) BoundInWorld(m_boundCenter, m_bound);
    boundCenter = m_boundCenter;
    radius = m_bound;
}

void Collider::Awake() {
    // Runs once: a component wakes once, however often its object is deactivated and activated again.
    if (!m_listedIn) {
        m_listedIn = &scene();
        m_listedIn->ListCollider(this, CreationIndex());
    }
}

void Collider::OnEnable() {
    if (m_listedIn) m_listedIn->EnterActiveColliders(this, CreationIndex());
}

void Collider::OnDisable() {
    if (m_listedIn) m_listedIn->LeaveActiveColliders(this, CreationIndex());
    // Disabling, deactivating and destroying all pass here while the collider is still whole, so the other
    // side of each pair can be told with a valid reference to it.
    if (m_world) m_world->OnColliderLeft(*this);
}

}  // namespace fry
