// Registers the physics folder's component types.
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentFields.h"

namespace fry {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    // The shared fields live on Collider: naming the type lets them convert to the registered type's members.
    registry.Register<BoxCollider>("BoxCollider")
        .Field<Vec3>("center", &BoxCollider::center)
        .Field<bool>("isTrigger", &BoxCollider::isTrigger)
        .Field("size", &BoxCollider::size);
    registry.Register<SphereCollider>("SphereCollider")
        .Field<Vec3>("center", &SphereCollider::center)
        .Field<bool>("isTrigger", &SphereCollider::isTrigger)
        .Field("radius", &SphereCollider::radius);
}

}  // namespace fry
