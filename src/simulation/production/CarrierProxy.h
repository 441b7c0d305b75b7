// What porters and waiters share: the hands with their stack of pieces, the boost trail, the load.
#pragma once

#include "economy/factory/WorkerState.h"
#include "platform/scene/Component.h"
#include "simulation/production/IHandCarrier.h"

namespace fry {

class GameObject;
class Transform;

// Its object has the child "FlyPoint" (the hands: carried pieces become its children) and may have "Trail"
// (shown under the speed boost); the animation has the bool "Carry".
class CarrierProxy : public Component, public IHandCarrier {
public:
    // Carried pieces are stacked this far apart.
    static constexpr float kHandStep = 0.4f;

    WorkerState GetState() const override { return state; }
    int CurCapacity() const override { return curCapacity; }
    int MaxCapacity() const override { return maxCapacity; }
    int CheckSpace() const override { return maxCapacity - curCapacity; }
    void AddCapacity(bool isAdd) override;
    Transform* GetFlyPoint() const override { return m_flyPoint; }
    void RefreshHand() override;
    // Its place among the carriers of its kind: picks its take-point and its capacity.
    int Index() const;
    GameObject* speedUpTrail() const { return m_trail; }

    WorkerState state = WorkerState::None;
    int curCapacity = 0;
    int maxCapacity = 0;

protected:
    // Finds the hands and the trail; a missing "FlyPoint" is logged under `kind` ("WaiterProxy").
    void FindCarrierParts(const char* kind);
    // Empty-handed: no load, the trail hidden, "Carry" off.
    void EmptyLoad();
    // Every carried piece back to its pool, the top one first.
    void RecycleCarried();
    void SetCarry();

private:
    GameObject* m_trail = nullptr;
    Transform* m_flyPoint = nullptr;
};

}  // namespace fry
