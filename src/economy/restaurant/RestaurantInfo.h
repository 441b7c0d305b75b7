// One world's restaurant: its unlock state, the waiter level and the twelve tables.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/restaurant/SeatInfo.h"
#include "economy/worlds/UnlockState.h"

namespace fry {

// Saved under "Restaurant_<world>_UNLOCK_STATE" (state name, "Lock") and "Restaurant_<world>_WAITER_LEVEL"
// (int, 1). It opens by itself with the third factory floor; tables are bought in order with gold, waiter
// levels with diamonds.
class RestaurantInfo {
public:
    static constexpr const char* UNLOCK_STATE = "UNLOCK_STATE";
    static constexpr const char* WAITER_LEVEL = "WAITER_LEVEL";
    static constexpr int MAX_SEAT = 12;

    explicit RestaurantInfo(int world);
    RestaurantInfo(const RestaurantInfo&) = delete;
    RestaurantInfo& operator=(const RestaurantInfo&) = delete;

    // Tables 0 to 11.
    void InitList();
    // Leaving the world: every chair free.
    void Clear();

    const std::vector<std::unique_ptr<SeatInfo>>& InfoList() const { return infoList; }
    UnlockState CurState() const { return m_unlockState; }
    void SetCurState(UnlockState state);
    int WaiterLevel() const { return m_waiterLevel; }
    void SetWaiterLevel(int level);

    // Free, by the world when its third floor is bought: state, refreshAction, then RestaurantUnlock.
    void Unlock();
    // The number of unlocked tables (three names, one count).
    int GetUnlockCount() const;
    int GetUnlockSeatCount() const;
    int GetSeatUnlockCount() const;
    bool CheckUnlockMax() const;
    // The last table in list order that is offered for purchase, or null.
    SeatInfo* GetNextFloor() const;
    // Gold covers the next table; false when there is none.
    bool CheckCanBuy() const;
    // Table index was bought: the next one is offered (after the last, the view refreshes instead).
    void UnlockSeat(int index);
    // The first unlocked table with a free chair, and that chair; −1 and −1 when none. Marks nothing.
    int GetSeat(int& useIndex) const;
    // The diamond price of the next waiter level: the level itself.
    double GetCost() const;
    bool CheckMax() const;
    bool CheckCanUpgrade() const;
    // Pays the level in diamonds, levels up, sends UpgradeWaiter with the new level, refreshes the panel.
    void Upgrade();
    // Pieces carried by the waiter hired index-th: earlier waiters 6, the newest 2 + (L−1) mod 5.
    int GetCapacity(int index) const;

    // "Restaurant_<world>_<key>"
    std::string GetKey(const std::string& key) const;

    int maxLevel = 15;
    int baseCapacity = 2;
    int worldIndex;
    std::vector<std::unique_ptr<SeatInfo>> infoList;
    // The restaurant view refreshes after the restaurant or the last table unlocks.
    std::function<void()> refreshAction;
    // The restaurant view is told a table's index after its unlock.
    std::function<void(int)> unlockSeatAction;
    // The waiter panel refreshes after a level-up.
    std::function<void()> refreshUIAction;

private:
    UnlockState m_unlockState = UnlockState::Lock;
    int m_waiterLevel = 1;
};

}  // namespace fry
