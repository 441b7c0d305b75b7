// One truck of a world's yard: unlock state, level, the load of the current trip and the porters' queue.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/factory/CarrierQueue.h"
#include "economy/worlds/UnlockState.h"

namespace fry {

class ICarrier;

// Saved under "Truck_<world>_<truck>_LEVEL" (int, 0) and "Truck_<world>_<truck>_UNLOCK_STATE" (state
// name, "Lock"); the load, canSubmit and the queue are run-time only.
class TruckInfo {
public:
    static constexpr const char* LEVEL = "LEVEL";
    static constexpr const char* UNLOCK_STATE = "UNLOCK_STATE";

    // Truck 0 starts unlocked at level 1 and truck 1 offered for purchase. Those start values are kept in
    // memory and saved together with the truck's first change, so a later level is never lost to them.
    TruckInfo(int world, int truck);

    int truckIndex() const { return m_truckIndex; }
    UnlockState State() const { return m_state; }
    void SetState(UnlockState state);
    int Level() const { return m_level; }
    void SetLevel(int level);
    int maxCapacity() const { return m_maxCapacity; }
    bool canSubmit() const { return m_canSubmit; }

    bool CheckCanUnlock() const;
    double GetUnlockCost() const { return 10.0; }
    // 10 diamonds: level 1, unlocked, driven in by the view; the next truck is offered.
    void Unlock();
    bool CheckMax() const;
    bool CheckCanUpgrade() const;
    double GetUpgradeCost() const { return 5.0; }
    // 5 diamonds: one level up, two more pieces per trip.
    void Upgrade();
    // Offered for purchase; the view refreshes.
    void SetToWait();
    // Queues the porter unless queued, then serves the head.
    void AddWait(ICarrier* worker);
    void RemoveWait(ICarrier* worker);
    void SetCanSubmit(bool enable);
    // The head porter, when the truck is loadable and the porter waits for it, starts handing over.
    void CheckWait();
    int GetSpace() const;
    // Loads count pieces; a full truck leaves (moveAction).
    void AddCapacity(int count);
    void ClearCapacity();
    // Leaving the world: no load, nobody queued.
    void Clear();

    // "Truck_<world>_<truck>_<key>"
    std::string GetKey(const std::string& key) const;

    int worldIndex;
    int baseCapacity = 4;
    int maxLevel = 2;
    int curCapacity = 0;
    CarrierQueue waitList;
    // The truck view drives the new truck in.
    std::function<void()> unlockAction;
    // The truck view refreshes its lock state and model.
    std::function<void()> refreshAction;
    // The truck view drives the full truck away and back.
    std::function<void()> moveAction;

private:
    void RefreshMaxCapacity();
    // The start values decided in the constructor, saved once the truck changes.
    void SaveStartValues();

    int m_truckIndex;
    UnlockState m_state = UnlockState::Lock;
    int m_level = 0;
    int m_maxCapacity = 0;
    bool m_canSubmit = false;
    bool m_stateUnsaved = false;
    bool m_levelUnsaved = false;
};

}  // namespace fry
