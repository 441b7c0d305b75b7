// A waiter: walks the navigation mesh to its take-point at the belt, takes cooked pieces and serves them to
// seated customers, one piece each.
#pragma once

#include "platform/core/Math.h"
#include "simulation/production/CarrierProxy.h"
#include "simulation/views/IPooledAgent.h"

namespace fry {

class CustomerProxy;
class GameObject;
class NavMeshAgent;
class Transform;

// Its index i (its place among the restaurant's waiters) picks its take-point and its capacity. The
// animation has the float "MoveSpeed" (1 walking, 0 standing) and the bool "Carry".
class WaiterProxy : public CarrierProxy, public IPooledAgent {
public:
    static constexpr float DEFAULT_SPEED = 2.f;
    // The boost doubles the pace, taken when the waiter is reset or upgraded.
    static constexpr float kBoostSpeed = 4.f;
    static constexpr float kStopDistance = 0.3f;
    static constexpr float kTurnTime = 0.1f;
    // A destination that has moved further than this (the belt's end, when a floor opens) is walked to anew.
    static constexpr float kRetargetDistance = 0.1f;

    // Placed at the restaurant's waiter spot: reset, on the mesh, off to the belt.
    void StartMove();
    void ResetData();
    // Speed (boost or not) and capacity for the current waiter level.
    void RefreshData();
    void Recycle() override;
    void ArriveNav();

    void SwitchState(WorkerState next) override;

    float stopDis = kStopDistance;
    Transform* navTarget = nullptr;
    CustomerProxy* targetCustomer = nullptr;

    NavMeshAgent* Agent() const { return m_nav; }
    float Speed() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void EnsureInit();
    void WalkTo(Transform* target);
    void Submit();

    NavMeshAgent* m_nav = nullptr;
    // Where the agent was sent: a take-point that moves with the belt's end is followed.
    Vec3 m_aim{0.f};
    bool m_init = false;
};

}  // namespace fry
