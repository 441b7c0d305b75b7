// Registers the physics folder's component types (box and sphere colliders) so templates can name them.
#pragma once

namespace fry {
class ComponentRegistry;
// "BoxCollider" (center, isTrigger, size) and "SphereCollider" (center, isTrigger, radius).
void RegisterPhysicsComponents(ComponentRegistry& registry);
}  // namespace fry
