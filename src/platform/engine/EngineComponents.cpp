// Registers every component type of the engine layer.
#include "platform/engine/EngineComponents.h"

#include "platform/animation/Animator.h"
#include "platform/nav/NavComponents.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"

namespace fry {

// Fills the registry by handing it to each subsystem's registration function in turn; the Engine
// constructor calls this before creating the asset store and the scene, which are both given that
// same registry.
void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterRenderComponents(registry);
    ParticleSystem::Register(registry);
    RegisterPhysicsComponents(registry);
    RegisterUiComponents(registry);
    Animator::Register(registry);
    RegisterNavComponents(registry);
}

}  // namespace fry
