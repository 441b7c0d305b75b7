// Null-safe calls on the animation controller of a scene object, for the simulation's agents and machines.
#pragma once

#include <string>

namespace fry {

class Animator;
class GameObject;

// Every call finds the Animator on the object (else the first one below it) and does nothing when there is
// none, so a template without animation still plays the game.
class AnimDriver {
public:
    static Animator* Find(const GameObject* go);
    static void SetTrigger(const GameObject* go, const std::string& name);
    static void SetFloat(const GameObject* go, const std::string& name, float value);
    static void SetBool(const GameObject* go, const std::string& name, bool value);
    static void SetSpeed(const GameObject* go, float speed);
    // 1 without an Animator.
    static float GetSpeed(const GameObject* go);
};

}  // namespace fry
