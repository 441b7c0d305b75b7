// A scene object's placement and place in the hierarchy.
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fry {

namespace {
// a * b for placements (both with a last row of 0, 0, 0, 1): the terms that row would add are zeros (and a
// one), so the result is the full product's to the bit, at three quarters of the work.
// The placement `a` applied to the point p: the product's last column, kept apart so that a transform that
// only moved works it out with the very same operations.
Vec4 PlacedPoint(const Mat4& a, const Vec4& p) {
    return a[0] * p[0] + a[1] * p[1] + a[2] * p[2] + a[3];
}

Mat4 PlacementProduct(const Mat4& a, const Mat4& b) {
    Mat4 out;
    for (int c = 0; c < 3; ++c)
        out[c] = a[0] * b[c][0] + a[1] * b[c][1] + a[2] * b[c][2];
    out[3] = PlacedPoint(a, b[3]);
    return out;
}
}  // namespace

void Transform::MarkDirty() {
    if (m_dirty && m_inverseDirty) return;  // children of a dirty transform are dirty already
    m_dirty = true;
    m_inverseDirty = true;
    ++m_worldVersion;
    Transform* c = m_firstKept;
    m_firstKept = nullptr;
    while (c) {
        Transform* next = c->m_nextKept;
        c->m_nextKept = nullptr;
        c->m_listedAsKept = false;
        c->MarkDirty();
        c = next;
    }
}

void Transform::SetLocalPosition(const Vec3& p) {
    Settle();
    m_localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    Settle();
    m_localRotation = glm::normalize(q);
    m_basisKept = false;
    m_givenKnown = false;
    MarkDirty();
}

void Transform::SetLocalRotationIfChanged(const Quat& q) {
    Settle();
    if (m_givenKnown && q == m_givenRotation) return;
    SetLocalRotation(q);
    m_givenRotation = q;
    m_givenKnown = true;
}

void Transform::SetLocalScale(const Vec3& s) {
    Settle();
    m_localScale = s;
    m_basisKept = false;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
    Settle();
    m_localPosition = p;
    m_localRotation = glm::normalize(q);
    m_basisKept = false;
    m_givenKnown = false;
    MarkDirty();
}

const Mat4& Transform::LocalToWorldMatrix() const {
    if (m_dirty) {
        Settle();  // a kept pose leaves the transform dirty until it is placed
        const Mat4* parentWorld = m_parent ? &m_parent->LocalToWorldMatrix() : nullptr;
        if (m_basisKept && (!m_parent || m_parentBasisSeen == m_parent->m_basisVersion)) {
            // Only moved since the last time, under a parent that neither turned nor scaled: the turned and
            // scaled axes, the world rotation and the scale are what they were; the position column follows.
            const Vec4 position(m_localPosition, 1.f);
            m_world[3] = parentWorld ? PlacedPoint(*parentWorld, position) : position;
        } else {
            // T * R * S written out: the rotation's columns scaled, the position as the last column.
            Mat4 local = glm::mat4_cast(m_localRotation);
            local[0] *= m_localScale.x;
            local[1] *= m_localScale.y;
            local[2] *= m_localScale.z;
            local[3] = Vec4(m_localPosition, 1.f);
            if (m_parent) {
                m_world = PlacementProduct(*parentWorld, local);
                m_worldRotation = m_parent->m_worldRotation * m_localRotation;
                m_lossyScale = m_localScale * m_parent->m_lossyScale;
                m_parentBasisSeen = m_parent->m_basisVersion;
            } else {
                m_world = local;
                m_worldRotation = m_localRotation;
                m_lossyScale = m_localScale;
            }
            m_basisKept = true;
            ++m_basisVersion;
        }
        if (m_parent) ListAsKept();
        m_dirty = false;
    }
    return m_world;
}

const Mat4& Transform::WorldToLocalPlacement() const {
    if (m_inverseDirty) {
        Settle();
        // world = parent(T * R * S * local), so local = S^-1 * R^-1 * (parent^-1(world) - T): the inverse
        // rotation's rows scaled, then the position undone.
        const auto undo = [](float s) { return s != 0.f ? 1.f / s : 0.f; };
        const Vec3 inv(undo(m_localScale.x), undo(m_localScale.y), undo(m_localScale.z));
        Mat4 local = glm::mat4_cast(glm::inverse(m_localRotation));
        for (int c = 0; c < 3; ++c)
            local[c] = Vec4(Vec3(local[c]) * inv, 0.f);
        local[3] = Vec4(-(Mat3(local) * m_localPosition), 1.f);
        m_worldToLocal = m_parent ? PlacementProduct(local, m_parent->WorldToLocalPlacement()) : local;
        m_inverseDirty = false;
        ListAsKept();
    }
    return m_worldToLocal;
}

Vec3 Transform::Position() const {
    return Vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}

Quat Transform::Rotation() const {
    LocalToWorldMatrix();
    return m_worldRotation;
}

void Transform::SetRotation(const Quat& q) {
    SetLocalRotation(m_parent ? glm::inverse(m_parent->Rotation()) * q : q);
}

Vec3 Transform::LossyScale() const {
    LocalToWorldMatrix();
    return m_lossyScale;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorldMatrix() * Vec4(local, 1.f));
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 dir = worldTarget - Position();
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
    Settle();
    const Quat r = math::QuatFromEuler(eulerDegrees);
    if (worldSpace)
        SetRotation(r * Rotation());
    else
        SetLocalRotation(m_localRotation * r);
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    SetPosition(Position() + (worldSpace ? delta : Rotation() * delta));
}

std::vector<Transform*>& Transform::SiblingList() {
    return m_parent ? m_parent->m_children : m_owner->GetScene().m_roots;
}

void Transform::DetachFromParent() {
    // From the back: tear-downs go last child first, so that each removal is a pop, not a walk and a shift.
    auto& list = SiblingList();
    auto it = std::find(list.rbegin(), list.rend(), this);
    if (it != list.rend()) list.erase(std::next(it).base());
    if (m_listedAsKept) {
        for (Transform** link = &m_parent->m_firstKept; *link; link = &(*link)->m_nextKept)
            if (*link == this) {
                *link = m_nextKept;
                break;
            }
        m_nextKept = nullptr;
        m_listedAsKept = false;
    }
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    Settle();
    if (parent == m_parent) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a cycle
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    const bool wasActive = m_owner->ActiveInHierarchy();

    // From the new chain to the activation walk, OnTransformParentChanged may run physics queries while this
    // object's colliders still await their OnEnable.
    const Scene::SwitchScope switching(m_owner->GetScene());
    DetachFromParent();
    m_parent = parent;
    SiblingList().push_back(this);
    m_owner->RefreshActiveChain();

    if (keepWorld) {
        m_givenKnown = false;
        if (parent) {
            m_localPosition = parent->InverseTransformPoint(worldPos);
            m_localRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRot);
            const Vec3 ps = parent->LossyScale();
            m_localScale = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0.f, ps.y != 0 ? worldScale.y / ps.y : 0.f,
                                ps.z != 0 ? worldScale.z / ps.z : 0.f);
        } else {
            m_localPosition = worldPos;
            m_localRotation = worldRot;
            m_localScale = worldScale;
        }
    }
    m_basisKept = false;  // another parent, and with keepWorld other local values
    m_dirty = false;      // force the walk down to the children
    MarkDirty();

    // By index over what is there now: a callback may add components.
    auto& comps = m_owner->m_components;
    const size_t count = comps.size();
    for (size_t i = 0; i < count && i < comps.size(); ++i)
        if (!comps[i]->IsDestroyed()) comps[i]->OnTransformParentChanged();
    const bool nowActive = m_owner->ActiveInHierarchy();
    if (wasActive != nowActive) m_owner->PropagateActivation(nowActive);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &other) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& list = const_cast<Transform*>(this)->SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    DetachFromParent();
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    if (!m_dirty || !m_inverseDirty) ListAsKept();  // the same parent: its marks must still reach this
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* c : cur->m_children)
            if (!c->m_owner->IsDestroyed() && c->m_owner->Name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

std::string Transform::Path() const {
    std::string path = m_owner->Name();
    for (const Transform* t = m_parent; t; t = t->m_parent)
        path = t->m_owner->Name() + "/" + path;
    return path;
}

}  // namespace fry
