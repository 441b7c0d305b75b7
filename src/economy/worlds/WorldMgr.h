// The worlds: one record per world row, the current one, its income, and the bus entry to its buildings.
#pragma once

#include <cstdint>
#include <memory>

#include "economy/EconomyMessages.h"
#include "economy/worlds/WorldInfo.h"
#include "framework/core/Messages.h"
#include "framework/core/Singleton.h"
#include "framework/core/Subscription.h"
#include "framework/refdata/OrderedMap.h"
#include "framework/refdata/RefEnums.h"

namespace fry {

class IFirstRunGuide;
class ICarrier;
class TruckInfo;

// The current world id is saved under "CUR_WORLD_ID" (int, 1). Every query acts on the current world and
// gives a neutral answer (0, false, −1, null) when the world table has no row for it.
class WorldMgr : public Singleton<WorldMgr> {
public:
    static constexpr const char* CUR_WORLD_ID = "CUR_WORLD_ID";

    WorldMgr() = default;

    // Reads the current world id (without writing it), builds every world, estimates the income, registers
    // the handlers. A stored id that names no world row is logged and world 1 is played, the stored id
    // being left alone until the player travels.
    void Init();
    void InitDic();
    // Per frame: the current world's factory timer and farm.
    void Update(float deltaTime);
    void RefreshSecondIncome();
    void InitMsg();
    void ClearMsg();
    void Clear();

    int CurWorldID() const { return m_curWorldID; }
    // Stores and writes at once.
    void SetCurWorldID(int id);
    const OrderedMap<int32_t, std::unique_ptr<WorldInfo>>& InfoDic() const { return m_infoDic; }
    double SecondIncome() const { return m_secondIncome; }

    // The world with that id, or null.
    WorldInfo* GetWorldInfo(int id) const;
    // The current world, or null when the table has no row for it.
    WorldInfo* GetCurWorldInfo() const;

    // The first-run guide, which lives in the interface layer; null: no guide is running.
    void SetGuide(const IFirstRunGuide* guide) { m_guide = guide; }
    const IFirstRunGuide* Guide() const { return m_guide; }

    int GetUnlockFloorCount() const;
    bool CheckRestaurantUnlock() const;
    bool CheckRestaurantCanUnlock() const;
    bool CheckSaveMax(bool isCooked) const;
    double GetGain(MachiningType type) const;
    int GetUnlockSeatCount() const;
    int GetSeatUnlockCount() const;
    int GetSeat(int& useIndex) const;
    int GetCapacity(bool isWorker, int index) const;
    TruckInfo* GetWaitCar(int truckIndex) const;
    TruckInfo* GetTruckByIndex(int index) const;

    // Message handlers, on the current world.
    // UnlockFloor: the world opens the next floor; the income is estimated again.
    void UnlockFloor(const UnlockFloorMsg& msg);
    void UnlockSeat(const UnlockSeatMsg& msg);
    void AddSaveCapacity(const AddSaveCapacityMsg& msg);
    // AddWait: a waiter queues on the cooked side of the belt, a porter on the raw side.
    void AddRawWait(const AddWaitMsg& msg);
    // CheckWaiterList: the cooked side serves its head waiter.
    void CheckWaiterList();
    void RefreshIncome();
    void UnlockStart();
    // ChangeWorld: clear the old world, store the id, RefreshWorld, estimate.
    void ChangeWorld(const ChangeWorldMsg& msg);
    // UnlockTruck: the next truck is offered.
    void UnlockTruck(const UnlockTruckMsg& msg);
    // GetChicken: the pen counts one chicken fewer.
    void GetChicken();

private:
    int m_curWorldID = 1;
    OrderedMap<int32_t, std::unique_ptr<WorldInfo>> m_infoDic;
    double m_secondIncome = 0.0;
    const IFirstRunGuide* m_guide = nullptr;
    Subscriptions m_subscriptions;
};

}  // namespace fry
