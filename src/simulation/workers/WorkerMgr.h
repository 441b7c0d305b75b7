// The porters and the waiters of the current world: created at start of play, on purchase and on world
// change.
#pragma once

#include <string>
#include <vector>

#include "framework/core/Messages.h"
#include "framework/core/Singleton.h"
#include "framework/core/Subscription.h"

namespace fry {

class WaiterProxy;
class WorkerProxy;

// The counts are saved per world under "Worker_<world>_WORKER_COUNT" (int, 1) and
// "Worker_<world>_WAITER_COUNT" (int, 0).
class WorkerMgr : public Singleton<WorkerMgr> {
public:
    static constexpr const char* WORKER_COUNT = "WORKER_COUNT";
    static constexpr const char* WAITER_COUNT = "WAITER_COUNT";
    // Saved counts are read into [0, kMaxCarriers]: the level caps allow a handful of each, and a
    // damaged count must not spawn an army.
    static constexpr int kMaxCarriers = 16;
    // A porter level adds a porter every five levels.
    static constexpr int kLevelsPerWorker = 5;

    WorkerMgr() = default;

    // Reads both counts for the current world, then InitMsg.
    void Init();
    void Clear();
    void InitMsg();
    void ClearMsg();
    // The stored number of porters (and waiters) of the current world.
    void InitWorker();
    // isInit: restored from the save; otherwise bought (the count grows and it arrives in smoke).
    void CreateWorker(bool isInit);
    void CreateWaiter(bool isInit);
    // A customer has sat down: the first waiter standing with food and nobody to serve goes to serve.
    bool CheckWaitCustomerWaiter();
    // "Worker_<current world>_<key>"
    std::string GetKey(const std::string& key) const;

    int WorkerCount() const { return m_workerCount; }
    void SetWorkerCount(int count);
    int WaiterCount() const { return m_waiterCount; }
    void SetWaiterCount(int count);

    // Message handlers.
    void StartBattle();
    void RefreshWorld();
    void UpgradeWorker(const UpgradeWorkerMsg& msg);
    void UpgradeWaiter(const UpgradeWaiterMsg& msg);
    void RestaurantUnlock();
    void CreateWorkerMsg();
    void WorkerMove(const WorkerMoveMsg& msg);

    std::vector<WorkerProxy*> workerList;
    std::vector<WaiterProxy*> waiterList;

private:
    int m_workerCount = 1;
    int m_waiterCount = 0;
    Subscriptions m_subscriptions;
};

}  // namespace fry
