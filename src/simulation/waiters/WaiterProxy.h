// A waiter: walks the navigation mesh to its take-point at the belt, takes cooked pieces and serves them to
// seated customers, one piece each.
#pragma once

#include "economy/factory/WorkerState.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "simulation/production/IHandCarrier.h"
#include "simulation/views/IPooledAgent.h"

namespace fry {

class CustomerProxy;
class GameObject;
class NavMeshAgent;
class Transform;

// Its index i (its place among the restaurant's waiters) picks its take-point and its capacity. The
// animation has the float "MoveSpeed" (1 walking, 0 standing) and the bool "Carry".
class WaiterProxy : public Component, public IHandCarrier, public IPooledAgent {
public:
    static constexpr float DEFAULT_SPEED = 2.f;
    // The boost doubles the pace, taken when the waiter is reset or upgraded.
    static constexpr float kBoostSpeed = 4.f;
    static constexpr float kStopDistance = 0.3f;
    static constexpr float kTurnTime = 0.1f;
    static constexpr float kHandStep = 0.4f;
    // A destination that has moved further than this (the belt's end, when a floor opens) is walked to anew.
    static constexpr float kRetargetDistance = 0.1f;

    // Placed at the restaurant's waiter spot: reset, on the mesh, off to the belt.
    void StartMove();
    void ResetData();
    // Speed (boost or not) and capacity for the current waiter level.
    void RefreshData();
    void Recycle() override;
    void ArriveNav();
    int Index() const;

    // The carrier side.
    WorkerState GetState() const override { return state; }
    void SwitchState(WorkerState next) override;
    int CurCapacity() const override { return curCapacity; }
    int MaxCapacity() const override { return maxCapacity; }
    int CheckSpace() const override { return maxCapacity - curCapacity; }
    void AddCapacity(bool isAdd) override;
    Transform* GetFlyPoint() const override { return m_flyPoint; }
    void RefreshHand() override;

    WorkerState state = WorkerState::None;
    float stopDis = kStopDistance;
    int curCapacity = 0;
    int maxCapacity = 0;
    Transform* navTarget = nullptr;
    CustomerProxy* targetCustomer = nullptr;

    NavMeshAgent* Agent() const { return m_nav; }
    GameObject* speedUpTrail() const { return m_trail; }
    float Speed() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void EnsureInit();
    // Into the navigation crowd where the object stands now.
    void EnterMesh();
    void WalkTo(Transform* target);
    void Submit();

    NavMeshAgent* m_nav = nullptr;
    // Where the agent was sent: a take-point that moves with the belt's end is followed.
    Vec3 m_aim{0.f};
    GameObject* m_trail = nullptr;
    Transform* m_flyPoint = nullptr;
    bool m_init = false;
};

}  // namespace fry
