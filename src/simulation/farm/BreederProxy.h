// The chicken breeder: walks from chicken to chicken in the pen, catches one, carries it out and drops it.
#pragma once

#include "platform/scene/Component.h"
#include "simulation/farm/BreederState.h"

namespace fry {

class AnimEventMgr;
class GameObject;
class NavMeshAgent;
class Transform;

// The chickens are the children of the pen's "Chicken" node, visited in order; the last child is the nest
// and never a target. The animation has the float "MoveSpeed" and the bool "Catch", whose grab raises the
// event "CatchChicken"; the held chicken (the child marked ChickenRoot) has two looks, each with the bool
// "Struggle".
class BreederProxy : public Component {
public:
    // Chickens whose name starts so are carried with look 0, the others with look 1.
    static constexpr const char* kLookZeroPrefix = "chickenTpose_1";
    static constexpr float kStopDistance = 0.3f;

    void SetMoveRoot(Transform* root);
    void StartMove();
    // Leaving the world: the breeder stops where it is and holds nothing.
    void Clear();
    void SwitchState(BreederState next);
    void ArriveNav();
    // The grab of the catch animation: the chicken goes from the pen into the arms.
    void GetChicken();

    BreederState state = BreederState::None;
    int curIndex = 0;
    Transform* moveRoot = nullptr;
    Transform* navTarget = nullptr;
    float stopDis = kStopDistance;

    Transform* HeldChicken() const { return m_chickenRoot; }
    NavMeshAgent* Agent() const { return m_nav; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EnsureInit();
    void WalkTo(Transform* target);
    Transform* TargetChicken() const;

    NavMeshAgent* m_nav = nullptr;
    Transform* m_chickenRoot = nullptr;
    AnimEventMgr* m_eventMgr = nullptr;
    bool m_init = false;
};

}  // namespace fry
