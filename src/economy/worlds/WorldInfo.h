// One world's economic record: its unlock state and cost, its income factor and its four building models.
#pragma once

#include <memory>
#include <string>

#include "economy/factory/FactoryInfo.h"
#include "economy/restaurant/RestaurantInfo.h"
#include "economy/transport/CarInfo.h"
#include "economy/worlds/FarmInfo.h"
#include "economy/worlds/UnlockState.h"
#include "framework/refdata/RefEnums.h"
#include "framework/refdata/RefWorld.h"

namespace fry {

class ICarrier;
class Transform;

// The state is saved under "World_<index>_UNLOCK_STATE" (state name, "Lock"). World 1 starts unlocked and
// world 2 purchasable; a world is unlocked once the current world's gold reaches its cost, which is not paid.
class WorldInfo {
public:
    static constexpr const char* UNLOCK_STATE = "UNLOCK_STATE";

    // Reads the state, then builds the factory, restaurant, yard and farm in that order (reading their saved
    // keys). The start states of worlds 1 and 2 stay in memory until the world changes.
    explicit WorldInfo(std::shared_ptr<const RefWorld> world);
    WorldInfo(const WorldInfo&) = delete;
    WorldInfo& operator=(const WorldInfo&) = delete;

    void InitInfo();
    // Only while this world is current: the factory's timer, then the farm.
    void Update(float deltaTime);
    // Drops the run-time state of every building (belt, queues, chairs, loads, farm count), never the saved.
    void ClearAll();

    const RefWorld& refWorld() const { return *m_refWorld; }
    UnlockState State() const { return m_state; }
    void SetState(UnlockState state);

    // The factory opens the next floor, the yard refreshes, and the third floor opens the restaurant.
    void UnlockFloor(int floorCurIndex);
    // 10^(Index + 5)
    double GetCost() const;
    bool CheckCanBuy() const;
    // Unlock, then UnlockWorld; no gold is taken.
    void Unlock();
    // balanceMul × gain / (11 + 10n + 5): the estimated gold per second; 0 before the start machine.
    double GetSecondIncome() const;
    // The breeder caught a chicken.
    void GetChicken();

    int GetUnlockFloorCount() const;
    bool CheckRestaurantUnlock() const;
    bool CheckRestaurantCanUnlock() const;
    void UnlockSeat(int index);
    void AddSaveCapacity(bool isCooked, Transform* target);
    bool CheckSaveMax(bool isCooked) const;
    double GetGain(MachiningType type) const;
    void AddWait(bool isCooked, ICarrier* worker, ICarrier* waiter);
    int GetUnlockSeatCount() const;
    int GetSeat(int& useIndex) const;
    void CheckWaiterList();
    int GetCapacity(bool isWorker, int index) const;
    void UnlockTruck(int index);
    TruckInfo* GetWaitCar(int truckIndex) const;
    TruckInfo* GetTruckByIndex(int index) const;
    int GetSeatUnlockCount() const;

    // "World_<Index>_<key>"
    std::string GetKey(const std::string& key) const;

    double balanceMul = 7.0;
    std::unique_ptr<FactoryInfo> factoryInfo;
    std::unique_ptr<RestaurantInfo> restaurantInfo;
    std::unique_ptr<CarInfo> carInfo;
    std::unique_ptr<FarmInfo> farmInfo;

private:
    std::shared_ptr<const RefWorld> m_refWorld;
    UnlockState m_state = UnlockState::Lock;
};

}  // namespace fry
