// Animation calls of the simulation.
#include "simulation/production/AnimDriver.h"

#include "platform/animation/Animator.h"
#include "platform/scene/GameObject.h"

namespace fry {

// Finds the Animator of a scene object and passes a parameter or speed change on to it. Each call
// looks it up anew through Find, so nothing is cached and an Animator added or replaced later is
// picked up.
Animator* AnimDriver::Find(const GameObject* go) {
    if (!go) return nullptr;
    if (Animator* own = go->GetComponent<Animator>()) return own;
    return go->GetComponentInChildren<Animator>(true);
}

void AnimDriver::SetTrigger(const GameObject* go, const std::string& name) {
    if (Animator* anim = Find(go)) anim->SetTrigger(name);
}

void AnimDriver::SetFloat(const GameObject* go, const std::string& name, float value) {
    if (Animator* anim = Find(go)) anim->SetFloat(name, value);
}

void AnimDriver::SetBool(const GameObject* go, const std::string& name, bool value) {
    if (Animator* anim = Find(go)) anim->SetBool(name, value);
}

void AnimDriver::SetSpeed(const GameObject* go, float speed) {
    if (Animator* anim = Find(go)) anim->speed = speed;
}

float AnimDriver::GetSpeed(const GameObject* go) {
    const Animator* anim = Find(go);
    // 1 is normal playback, so the fallback changes nothing when the result is used as a factor.
    return anim ? anim->speed : 1.f;
}

}  // namespace fry
