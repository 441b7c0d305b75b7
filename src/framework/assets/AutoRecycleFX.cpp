// Returning finished particle effects to the pool.
#include "framework/assets/AutoRecycleFX.h"

#include "framework/assets/ObjectPool.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace fry {

// Checks the particle effect on its own object at every update and, once that is no longer
// playing, gives the object to ObjectPool, which parks it inactive until its template is requested
// again.
void AutoRecycleFX::Register(ComponentRegistry& registry) {
    registry.Register<AutoRecycleFX>("AutoRecycleFX");
}

void AutoRecycleFX::Update() {
    const ParticleSystem* effect = gameObject().GetComponent<ParticleSystem>();
    if (effect && !effect->IsPlaying()) ObjectPool::Instance().Recycle(&gameObject(), true);
}

}  // namespace fry
