// The base of the physics shapes on scene objects: local centre, trigger flag, and its shape in the world.
#pragma once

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
    // The shape where the object stands now (position, rotation and lossy scale of its transform).
    virtual ColliderShape WorldShape() const = 0;

protected:
    // Final: from here until it is freed the scene lists it for the queries, whatever the subclass.
    void Awake() final;
    // Final: the trigger areas it is in must hear that it left, whatever the subclass.
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    // The scene that lists it (set at its creation step); it leaves that list when freed.
    Scene* m_listedIn = nullptr;
    // The world that holds trigger pairs with this collider, if any; told when it is disabled or goes.
    PhysicsWorld* m_world = nullptr;
};

}  // namespace fry
