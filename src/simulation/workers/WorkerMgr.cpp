// The porters' manager.
#include "simulation/workers/WorkerMgr.h"

#include "economy/worlds/WorldMgr.h"
#include "framework/assets/ObjectPool.h"
#include "framework/core/Send.h"
#include "framework/save/LocalSave.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "simulation/views/WorldViewMgr.h"
#include "simulation/waiters/WaiterProxy.h"
#include "simulation/workers/WorkerProxy.h"

namespace fry {

// Keeps the number of porters and waiters per world in the save and creates the carriers to match.
// Init only loads the counts; StartBattle brings the carriers to life, and later messages add one
// or refresh those present. RefreshWorld recycles them all, loads the counts again for the current
// world and starts over. The roots come from WorldViewMgr, so its world must be bound before
// carriers are created. The lists hold only carriers that were really placed and can be shorter
// than the counts.
void WorkerMgr::Init() {
    m_workerCount = LocalSave::GetIntInRange(GetKey(WORKER_COUNT), 1, 0, kMaxCarriers);
    m_waiterCount = LocalSave::GetIntInRange(GetKey(WAITER_COUNT), 0, 0, kMaxCarriers);
    InitMsg();
}

void WorkerMgr::Clear() {
    ClearMsg();
}

void WorkerMgr::InitMsg() {
    m_subscriptions.Add(SendType::StartBattle, this, &WorkerMgr::StartBattle);
    m_subscriptions.Add(SendType::RefreshWorld, this, &WorkerMgr::RefreshWorld);
    m_subscriptions.Add(this, &WorkerMgr::UpgradeWorker);
    m_subscriptions.Add(this, &WorkerMgr::UpgradeWaiter);
    m_subscriptions.Add(SendType::RestaurantUnlock, this, &WorkerMgr::RestaurantUnlock);
    m_subscriptions.Add(SendType::CreateWorker, this, &WorkerMgr::CreateWorkerMsg);
    m_subscriptions.Add(this, &WorkerMgr::WorkerMove);
}

void WorkerMgr::ClearMsg() {
    m_subscriptions.Clear();
}

// The world id is read at the time of the call, so a count set after a world change is saved under
// the new world's key.
std::string WorkerMgr::GetKey(const std::string& key) const {
    return "Worker_" + std::to_string(WorldMgr::Instance().CurWorldID()) + "_" + key;
}

void WorkerMgr::SetWorkerCount(int count) {
    m_workerCount = count;
    LocalSave::SetInt(GetKey(WORKER_COUNT), count);
}

void WorkerMgr::SetWaiterCount(int count) {
    m_waiterCount = count;
    LocalSave::SetInt(GetKey(WAITER_COUNT), count);
}

void WorkerMgr::InitWorker() {
    // The true matters for the loop itself: with false each pass would raise m_workerCount, which
    // is also the bound, and the loop would not end.
    for (int i = 0; i < m_workerCount; ++i)
        CreateWorker(true);
    for (int i = 0; i < m_waiterCount; ++i)
        CreateWaiter(true);
}

void WorkerMgr::CreateWorker(bool isInit) {
    if (!isInit) SetWorkerCount(m_workerCount + 1);
    Transform* root = WorldViewMgr::Instance().GetWorkerRoot();
    if (!root) {
        Log::Error("WorkerMgr: the yard has no WorkerRoot; the porter is not created");
        return;
    }
    ObjectPool& pool = ObjectPool::Instance();
    GameObject* go = pool.Get("NPC", "NPC_worker", pool.PoolTrans(), false);
    if (!go) return;
    go->transform().SetParent(root, false);
    go->transform().SetLocalPosition(Vec3(0.f));
    WorkerProxy* worker = go->GetComponent<WorkerProxy>();
    if (!worker) {
        Log::Error("WorkerMgr: NPC_worker has no WorkerProxy");
        return;
    }
    // A restored porter goes straight to work, while a bought one makes its entrance through
    // Create.
    if (isInit) {
        worker->ResetData();
        worker->SwitchState(WorkerState::MoveToGet);
    } else {
        worker->Create();
    }
    // WorkerMove uses the place in this list as the porter's index, so the order of creation must
    // be kept.
    workerList.push_back(worker);
}

void WorkerMgr::CreateWaiter(bool isInit) {
    // Counted first: a waiter that cannot be placed now still comes at the next start.
    if (!isInit) SetWaiterCount(m_waiterCount + 1);
    Transform* root = WorldViewMgr::Instance().GetWaiterRoot();
    if (!root) {
        Log::Error("WorkerMgr: the restaurant has no WaiterRoot; the waiter is not created");
        return;
    }
    ObjectPool& pool = ObjectPool::Instance();
    // Placed at its spot straight away, so its agent joins the crowd there and nowhere else.
    GameObject* go = pool.Get("NPC", "NPC_cook", root, true);
    if (!go) return;
    WaiterProxy* waiter = go->GetComponent<WaiterProxy>();
    if (!waiter) {
        Log::Error("WorkerMgr: NPC_cook has no WaiterProxy");
        pool.Recycle(go, true);
        return;
    }
    // The waiter already hangs under the root here, so RefreshData inside StartMove uses its real
    // index for the capacity.
    waiter->StartMove();
    waiterList.push_back(waiter);
}

// Waiters are tried in order of creation, and one is woken per call. True means that a waiter was
// asked to serve: if GetCustomer finds nobody, it falls back to WaitCustomer.
bool WorkerMgr::CheckWaitCustomerWaiter() {
    for (WaiterProxy* waiter : waiterList) {
        if (waiter->state != WorkerState::WaitCustomer) continue;
        waiter->SwitchState(WorkerState::MoveToSubmit);
        return true;
    }
    return false;
}

void WorkerMgr::StartBattle() {
    InitWorker();
}

void WorkerMgr::RefreshWorld() {
    for (auto it = workerList.rbegin(); it != workerList.rend(); ++it)
        (*it)->Recycle();
    for (auto it = waiterList.rbegin(); it != waiterList.rend(); ++it)
        (*it)->Recycle();
    // The lists are emptied after the recycling, or a later upgrade would refresh carriers that
    // lie in the pool, and InitWorker would add the new ones behind the old.
    workerList.clear();
    waiterList.clear();
    // Going through the setters also writes the counts back, so a world with nothing saved gets 1
    // porter and 0 waiters stored.
    SetWorkerCount(LocalSave::GetIntInRange(GetKey(WORKER_COUNT), 1, 0, kMaxCarriers));
    SetWaiterCount(LocalSave::GetIntInRange(GetKey(WAITER_COUNT), 0, 0, kMaxCarriers));
    InitWorker();
}

void WorkerMgr::UpgradeWorker(const UpgradeWorkerMsg& msg) {
    const int level = msg.level;
    // With one porter, level 5 gives 4 / 5 = 0 and adds none; level 6 gives 5 / 5 = 1 and adds the
    // second. One message adds at most one porter, even if the level jumps further.
    if ((level - 1) / kLevelsPerWorker >= m_workerCount) CreateWorker(false);
    // This runs after the creation, so a porter just added is refreshed too.
    for (WorkerProxy* worker : workerList)
        worker->RefreshData();
}

void WorkerMgr::UpgradeWaiter(const UpgradeWaiterMsg& msg) {
    const int level = msg.level;
    // The same steps as for porters, but the count may be 0: then even level 1 gives 0 >= 0 and
    // brings the first waiter. With one waiter present, the second comes at level 6.
    if ((level - 1) / kLevelsPerWorker >= m_waiterCount) CreateWaiter(false);
    for (WaiterProxy* waiter : waiterList)
        waiter->RefreshData();
}

// Adds a waiter whatever the level, and the raised count is saved, so InitWorker restores it at
// the next start.
void WorkerMgr::RestaurantUnlock() {
    CreateWaiter(false);
}

void WorkerMgr::CreateWorkerMsg() {
    CreateWorker(false);
}

void WorkerMgr::WorkerMove(const WorkerMoveMsg& msg) {
    const int index = msg.workerIndex;
    // An index outside the list is ignored; this can happen when a porter was counted but could
    // not be placed.
    if (index >= 0 && index < static_cast<int>(workerList.size()))
        workerList[static_cast<size_t>(index)]->SubmitFinish();
}

}  // namespace fry
