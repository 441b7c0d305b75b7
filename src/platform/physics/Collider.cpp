// The base of the physics shapes on scene objects.
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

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

bool Collider::Matches(const Stamp& stamp) const {
    // Compared as given: a NaN field never matches, so a broken shape is simply worked out every time.
    return stamp.known && transform().WorldVersion() == stamp.version && center == stamp.center &&
           ShapeSize() == stamp.size;
}

bool Collider::Current(Stamp& stamp) const {
    if (Matches(stamp)) return true;
    stamp = {transform().WorldVersion(), center, ShapeSize(), true};
    return false;
}

bool Collider::KeptBound(Vec3& boundCenter, float& radius) const {
    if (!Matches(m_boundStamp)) return false;
    boundCenter = m_boundCenter;
    radius = m_bound;
    return true;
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
    if (!Current(m_boundStamp)) {
        BoundInWorld(m_boundCenter, m_bound);
        RecordAnchors();
    }
    boundCenter = m_boundCenter;
    radius = m_bound;
}

void Collider::RecordAnchors() const {
    // Just after the bound was worked out: each parent's placement is worked out and stands for its version.
    m_anchorCount = 0;
    for (const Transform* up = transform().Parent(); up && m_anchorCount < kLooseLevels; up = up->Parent())
        m_anchors[m_anchorCount++] = {up->gameObject().Id(), up->WorldVersion()};
}

namespace {

float MaxAbs(const Vec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// At least the vector's length.
float SumAbs(const Vec3& v) {
    return std::abs(v.x) + std::abs(v.y) + std::abs(v.z);
}

}  // namespace

bool Collider::LooseBound(Vec3& boundCenter, float& radius) const {
    // The chain from the collider up to the first parent that is still where it was.
    const Transform* below[kLooseLevels];
    int levels = 0;
    const Transform* anchor = nullptr;
    const Transform* t = &transform();
    for (int k = 0; k < m_anchorCount; ++k) {
        below[levels++] = t;
        t = t->Parent();
        if (!t) return false;
        if (t->gameObject().Id() == m_anchors[k].object && t->WorldVersion() == m_anchors[k].version) {
            anchor = t;
            break;
        }
    }
    if (!anchor) return false;
    // The centre carried up to the anchor's space level by level (turned, scaled and moved, as each
    // placement would), then placed by the anchor's kept matrix: the exact centre but for rounding. Beside
    // it, a bound on the sizes the placements go through (sums of magnitudes: no roots), to size the room
    // left for that rounding.
    Vec3 at = center;
    float reach = SumAbs(center);
    for (int i = 0; i < levels; ++i) {
        const Transform* x = below[i];
        const Quat& q = x->LocalRotation();
        if (!(std::abs(glm::dot(q, q) - 1.f) < 1e-5f)) return false;  // not a plain turn
        at = x->LocalPosition() + q * (x->LocalScale() * at);
        reach = SumAbs(x->LocalPosition()) + MaxAbs(x->LocalScale()) * reach;
    }
    // The anchor's placement is worked out already (its version has not moved since), so this reads it.
    const Mat4& m = anchor->LocalToWorldMatrix();
    const float stretch = SumAbs(Vec3(m[0])) + SumAbs(Vec3(m[1])) + SumAbs(Vec3(m[2]));  // >= its largest
    // The shape's own reach at the collider's lossy scale, at least its bounding radius for either shape.
    Vec3 lossy = anchor->LossyScale();
    for (int i = levels - 1; i >= 0; --i)
        lossy = below[i]->LocalScale() * lossy;
    const float shape = SumAbs(ShapeSize() * lossy);
    boundCenter = Vec3(m * Vec4(at, 1.f));
    // Room for rounding in both ways of placing the centre, generous against float's 1e-7.
    radius = shape * 1.001f + 1e-4f * (1.f + stretch * reach + SumAbs(Vec3(m[3])));
    return std::isfinite(radius) && std::isfinite(boundCenter.x) && std::isfinite(boundCenter.y) &&
           std::isfinite(boundCenter.z);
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
