// The base of the physics shapes on scene objects: local centre, trigger flag, and its shape in the world.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/physics/ColliderShape.h"
#include "platform/scene/Component.h"

namespace fry {

class PhysicsWorld;
class Scene;

class Collider : public Component {
public:
    // Template fields.
    Vec3 center{0.f};  // in the object's local space
    bool isTrigger = false;

    ~Collider() override;

    // Its physics layer is its object's.
    int Layer() const;
    // The shape where the object stands now (position, rotation and lossy scale of its transform). Kept
    // until the object moves in the world or the shape's own fields change.
    const ColliderShape& WorldShape() const;
    // A sphere around the world shape's centre that holds it all: the cheap first test of overlaps, with no
    // need to turn the shape's axes. Kept like the shape.
    Vec3 WorldBoundCenter() const;
    float WorldBound() const;
    // Both at once, checked once: the trigger step's read.
    void WorldBoundSphere(Vec3& boundCenter, float& radius) const;

protected:
    // Work the world shape and its bounding sphere out afresh.
    virtual ColliderShape ShapeInWorld() const = 0;
    virtual void BoundInWorld(Vec3& center, float& radius) const = 0;
    // The subclass's own size fields, so that a change to them is noticed.
    virtual Vec3 ShapeSize() const = 0;

    // Final: from here until it is freed the scene lists it for the queries, whatever the subclass.
    void Awake() final;
    // Final: it joins the scene's switched-on colliders, whatever the subclass.
    void OnEnable() final;
    // Final: the trigger areas it is in must hear that it left, whatever the subclass.
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    // The scene that lists it (set at its creation step); it leaves that list when freed.
    Scene* m_listedIn = nullptr;
    // The world that holds trigger pairs with this collider, if any; told when it is disabled or goes.
    PhysicsWorld* m_world = nullptr;

    // What a kept world shape or bound was made from: the transform's world version and the fields.
    struct Stamp {
        uint64_t version = 0;
        Vec3 center{0.f};
        Vec3 size{0.f};
        bool known = false;
    };
    // True when `stamp` still matches (nothing to work out); otherwise brings it up to date.
    bool Current(Stamp& stamp) const;

    mutable ColliderShape m_shape;
    mutable Stamp m_shapeStamp;
    mutable Vec3 m_boundCenter{0.f};
    mutable float m_bound = 0.f;
    mutable Stamp m_boundStamp;
};

}  // namespace fry
