// One world's truck yard: the porter level (how many porters, how much each carries) and the three trucks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/transport/TruckInfo.h"

namespace fry {

// The porter level is saved under "Car_<world>_PORTER_LEVEL" (int, 1).
class CarInfo {
public:
    static constexpr const char* PORTER_LEVEL = "PORTER_LEVEL";
    static constexpr int truckCount = 3;
    // Seconds of each leg of a truck's trip.
    static constexpr float MOVE_TIME = 3.0f;

    explicit CarInfo(int world);
    CarInfo(const CarInfo&) = delete;
    CarInfo& operator=(const CarInfo&) = delete;

    // Trucks 0, 1 and 2.
    void InitList();
    // Leaving the world: every truck empty and without a queue.
    void Clear();
    // After a factory floor unlock.
    void RefreshView();

    const std::vector<std::unique_ptr<TruckInfo>>& InfoList() const { return infoList; }
    int PorterLevel() const { return m_porterLevel; }
    void SetPorterLevel(int level);

    // The delivery cycle the income estimate assumes: 11 seconds.
    double GetRoundTime() const { return 11.0; }
    // One porter per five levels.
    int GetPorterCount() const;
    // The diamond price of the next porter level: the level itself.
    double GetCost() const;
    bool CheckMax() const;
    bool CheckCanUpgrade() const;
    // Pays the level in diamonds, levels up, sends UpgradeWorker, refreshes the panel, counts the mission.
    void Upgrade();
    // Pieces carried by the porter at position index: earlier porters 6, the newest 2 + (L−1) mod 5.
    int GetCapacity(int index) const;
    // Truck index was bought: the next one is offered.
    void UnlockTruck(int index);
    // The porter's own truck when unlocked, else the first unlocked loadable one, else null.
    TruckInfo* GetWaitCar(int truckIndex) const;
    // The truck when unlocked, else truck 0.
    TruckInfo* GetTruckByIndex(int index) const;

    // "Car_<world>_<key>"
    std::string GetKey(const std::string& key) const;

    int maxLevel = 15;
    int worldIndex;
    int baseCapacity = 2;
    std::vector<std::unique_ptr<TruckInfo>> infoList;
    // The yard view refreshes after a factory floor unlock.
    std::function<void()> refreshAction;
    // The porter panel refreshes after a level-up.
    std::function<void()> refreshUIAction;

private:
    int m_porterLevel = 1;
};

}  // namespace fry
