// A porter: walks to the belt's raw storage, takes pieces, carries them to a truck and is paid on hand-over.
#pragma once

#include "platform/core/Math.h"
#include "simulation/production/CarrierProxy.h"

namespace fry {

class GameObject;
class TruckInfo;
class Transform;

// Its index i (its place among the yard's workers) picks its take-point, its capacity and its own truck.
// The animation has the float "MoveSpeed" (1 walking, 0 standing) and the bool "Carry".
class WorkerProxy : public CarrierProxy {
public:
    static constexpr float kMoveSpeed = 1.f;
    static constexpr float kTurnTime = 0.1f;
    static constexpr float kTruckTurnTime = 0.2f;
    // Porters at one truck stand side by side, 0.75 apart.
    static constexpr float kSideStep = 0.75f;

    void StartMove();
    // A porter bought by an upgrade: it arrives in a puff of smoke.
    void Create();
    void ResetData();
    // Its capacity for the current porter level.
    void RefreshData();
    void Recycle();
    // The hand-over at the truck and the payment.
    void CheckHand();
    void SubmitFinish();

    void SwitchState(WorkerState next) override;

    float moveSpeed = kMoveSpeed;
    TruckInfo* targetTruck = nullptr;

    Transform* moneyPoint() const { return m_moneyPoint; }

protected:
    void Awake() override;

private:
    void EnsureInit();
    // Turns to the point and walks there in a straight line at moveSpeed; then onArrive.
    void WalkTo(const Vec3& worldTarget, void (WorkerProxy::*onArrive)());
    void ArriveGet();
    void ArriveSubmit();
    void SetMoveSpeed(float value);

    Transform* m_moneyPoint = nullptr;
    bool m_init = false;
};

}  // namespace fry
