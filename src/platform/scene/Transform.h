// A scene object's placement: local and world position, rotation and scale, parent and ordered children.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace fry {

class GameObject;
class Transform;

// A pose that is placed on its transforms only once something looks at one of them: an animation moving
// parts that nobody reads between frames (headless, most never are) samples nothing until then. While it is
// kept on a transform, every read or write of that transform places it first, so nobody can tell it waited.
class DeferredPose {
public:
    // Forgets the pose on every transform it is kept on, then places it.
    virtual void PlaceNow() = 0;
    // The transform is going away while the pose is kept on it.
    virtual void Forget(const Transform& t) = 0;

protected:
    ~DeferredPose() = default;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}
    ~Transform() {
        if (m_pose) m_pose->Forget(*this);
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *m_owner; }

    // Local placement, relative to the parent.
    const Vec3& LocalPosition() const {
        Settle();
        return m_localPosition;
    }
    void SetLocalPosition(const Vec3& p);
    const Quat& LocalRotation() const {
        Settle();
        return m_localRotation;
    }
    void SetLocalRotation(const Quat& q);
    Vec3 LocalEulerAngles() const { return math::EulerFromQuat(LocalRotation()); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::QuatFromEuler(degrees)); }
    // As SetLocalRotation, but nothing happens when this is the very rotation last given here and nothing
    // turned it since (an animation holding a pose): the children keep their placement.
    void SetLocalRotationIfChanged(const Quat& q);
    const Vec3& LocalScale() const {
        Settle();
        return m_localScale;
    }
    void SetLocalScale(const Vec3& s);

    // World placement.
    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    Vec3 EulerAngles() const { return math::EulerFromQuat(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::QuatFromEuler(degrees)); }
    // World scale as a vector (exact without rotated non-uniform parents).
    Vec3 LossyScale() const;
    // Moves on whenever this placement in the world may have changed (its own or an ancestor's values, a new
    // parent), so that what is worked out from it can be kept until then. Only compared for equality.
    uint64_t WorldVersion() const { return m_worldVersion; }
    void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 Forward() const { return math::Forward(Rotation()); }
    Vec3 Right() const { return math::Right(Rotation()); }
    Vec3 Up() const { return math::Up(Rotation()); }

    const Mat4& LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    Vec3 TransformPoint(const Vec3& local) const;
    // Undoes each placement from the root down (no matrix inverse); a zero scale maps that axis to 0.
    Vec3 InverseTransformPoint(const Vec3& world) const {
        return Vec3(WorldToLocalPlacement() * Vec4(world, 1.f));
    }
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

    // Keeps `pose` to be placed before this transform is next read or written (see DeferredPose), marking
    // what is worked out from it as changed now. The pose must forget itself here (PlaceNow) before it goes,
    // and may be kept on only while no other is: a second one places the first (Settle) before it is kept.
    void KeepPose(DeferredPose& pose) {
        m_pose = &pose;
        MarkDirty();
    }
    // PlaceNow's step: this transform no longer waits for `pose`.
    void ForgetPose(const DeferredPose& pose) {
        if (m_pose == &pose) m_pose = nullptr;
    }
    // Places a kept pose now, if there is one.
    void Settle() const {
        if (m_pose) [[unlikely]]
            m_pose->PlaceNow();
    }
    const DeferredPose* KeptPose() const { return m_pose; }

    // Turns the object so that its +z points at the target.
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));
    void LookAt(const Transform& target, const Vec3& worldUp = Vec3(0, 1, 0)) {
        LookAt(target.Position(), worldUp);
    }
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void Translate(const Vec3& delta, bool worldSpace = false);

    // Hierarchy.
    Transform* Parent() const { return m_parent; }
    // Re-parents under `parent` (nullptr: a scene root), placed last among its new siblings. With keepWorld
    // the world placement stays; otherwise the local values stay and the world placement follows the new
    // parent.
    void SetParent(Transform* parent, bool keepWorld = true);
    Transform* Root();
    bool IsChildOf(const Transform& other) const;

    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Descendant by slash path of child names ("a/b/c"); the first child of each name wins. Inactive
    // children are found too. Empty path: this transform.
    Transform* Find(std::string_view path) const;
    // Slash path from the scene root down to this object ("UIRoot/NormalPanel/Win_MapWindow").
    std::string Path() const;

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();
    // InverseTransformPoint's matrix: each placement undone from the root down, a zero scale mapping its
    // axis to 0.
    const Mat4& WorldToLocalPlacement() const;
    void DetachFromParent();
    std::vector<Transform*>& SiblingList();
    // Called when a kept world value has just been worked out: enters this in the parent's list of children
    // with kept values (the parent was just read, so this touches nothing new).
    void ListAsKept() const {
        if (m_listedAsKept || !m_parent) return;
        m_nextKept = m_parent->m_firstKept;
        m_parent->m_firstKept = const_cast<Transform*>(this);
        m_listedAsKept = true;
    }

    GameObject* m_owner;
    Transform* m_parent = nullptr;
    // Placed before anything reads or writes this (KeepPose); beside the local values it guards, so that
    // looking costs no memory read of its own.
    DeferredPose* m_pose = nullptr;
    std::vector<Transform*> m_children;
    Vec3 m_localPosition{0.f};
    Quat m_localRotation{1.f, 0.f, 0.f, 0.f};
    Quat m_givenRotation{1.f, 0.f, 0.f, 0.f};  // SetLocalRotationIfChanged's last, while m_givenKnown
    bool m_givenKnown = false;
    Vec3 m_localScale{1.f};
    // The marks sit with the local values that setting them touches; the kept world values come after.
    mutable bool m_dirty = true;  // m_world, m_worldRotation and m_lossyScale
    mutable bool m_inverseDirty = true;
    // Whether a recompute of the world values may keep all but the position: this transform's rotation and
    // scale are those of the last full one (false until the first, and after a new parent), and the parent's
    // world turn and scale are too (its m_basisVersion, which moves on with each of its full recomputes, is
    // the one seen then).
    mutable bool m_basisKept = false;
    uint64_t m_worldVersion = 0;
    // Kept from the last time they were asked for; a parent's are always worked out before its children's,
    // so a dirty parent has dirty children (MarkDirty stops where everything is dirty already).
    mutable Mat4 m_world{1.f};
    mutable Quat m_worldRotation{1.f, 0.f, 0.f, 0.f};
    mutable Vec3 m_lossyScale{1.f};
    mutable uint64_t m_basisVersion = 0;
    mutable uint64_t m_parentBasisSeen = 0;
    mutable Mat4 m_worldToLocal{1.f};
    // The children that keep a world value worked out since this was last marked (any order): marking walks
    // only them, since the others are dirty already and so is everything under them.
    // Linked through the children themselves, so that listing takes no memory of its own.
    mutable Transform* m_firstKept = nullptr;
    mutable Transform* m_nextKept = nullptr;  // the next in the parent's list, while listed
    mutable bool m_listedAsKept = false;      // this is in the parent's list
};

}  // namespace fry
