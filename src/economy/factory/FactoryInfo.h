// One world's factory: the start machine with its creation timer, the floors, and the belt storage.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/factory/BeltInfo.h"
#include "economy/factory/FloorInfo.h"
#include "framework/refdata/RefEnums.h"

namespace fry {

class ICarrier;
class Transform;

// The start machine's level is saved under "World_<world>_START_LEVEL" (int, 0 = not yet unlocked).
class FactoryInfo {
public:
    static constexpr const char* START_LEVEL = "START_LEVEL";
    static constexpr int MAX_FLOOR_COUNT = 4;
    static constexpr double BASE_START_COST = 22.0;
    static constexpr double BASE_GAIN = 20.0;
    static constexpr float BASE_CREATE_TIME = 3.0f;
    static constexpr int MAX_LEVEL = 20;

    explicit FactoryInfo(int world);
    FactoryInfo(const FactoryInfo&) = delete;
    FactoryInfo& operator=(const FactoryInfo&) = delete;

    // One FloorInfo per floor row of the world, in table order (which must be machine order), then the belt.
    void InitList();
    // Per frame through the current world: advances the creation timer; at most one piece per frame.
    void Update(float deltaTime);
    // Leaving the world: timer, belt storage and queues are dropped; levels and states stay saved.
    void Clear();

    const std::vector<std::unique_ptr<FloorInfo>>& InfoList() const { return infoList; }
    BeltInfo& beltInfo() { return *m_beltInfo; }
    const BeltInfo& beltInfo() const { return *m_beltInfo; }

    int StartLevel() const { return m_startLevel; }
    void SetStartLevel(int level);
    void RefreshCreateTime();

    // 14·(L−1) + 22 + 5·(L·(L−1) div 2), integer terms converted.
    double GetStartUpgradeCost() const;
    // 20 + 2.5·(L+2)·(L−1)
    double GetStartGain() const;
    // L·0.025: the start machine's animation runs at 1 + 4× this.
    float GetStartMul() const;
    // The start gain plus the gains of the unlocked floors: one piece that passes the whole line.
    double GetAllGain() const;
    // The gain of the first floor of that machine, whatever its state; 0 without one.
    double GetGain(MachiningType type) const;

    bool CheckStartMax() const;
    bool CheckCanUpgradeStart() const;
    // Free: level 1, then UnlockStart and RefreshIncome.
    void UnlockStart();
    void UpgradeStart();

    int GetUnlockCount() const;
    bool CheckUnlockMax() const;
    // More than two floors unlocked: the restaurant opens.
    bool CheckRestaurantCanUnlock() const;
    // The last floor in list order that is offered for purchase, or null.
    FloorInfo* GetNextFloor() const;
    // Gold covers the next floor; false when there is none.
    bool CheckCanBuy() const;
    // The floor at floorCurIndex was bought: the next position is offered, then the view is told.
    void UnlockFloor(int floorCurIndex);

    bool CheckSaveMax(bool isCooked) const;
    void AddSaveCapacity(bool isCooked, Transform* target);
    void AddWait(bool isCooked, ICarrier* worker, ICarrier* waiter);
    void RemoveWait(bool isCooked, ICarrier* worker, ICarrier* waiter);
    void SetGetting(bool isCooked, bool enable);
    void CheckRawWait();
    void CheckCookedWait();

    // "World_<world>_<key>"
    std::string GetKey(const std::string& key) const;

    int worldIndex;
    std::vector<std::unique_ptr<FloorInfo>> infoList;
    float createTime = BASE_CREATE_TIME;
    float timer = 0.f;
    bool isInit = false;
    // The factory view: told a floor's position after its unlock.
    std::function<void(int)> unlockAction;
    // The factory view makes one piece.
    std::function<void()> createAction;
    // The factory view refreshes the start machine after an upgrade.
    std::function<void()> refreshStartAnim;

private:
    // Puts saved floor states that break the buying order back in order (logged), after InitList.
    void RepairSavedOrder();

    int m_startLevel = 0;
    std::unique_ptr<BeltInfo> m_beltInfo;
};

}  // namespace fry
