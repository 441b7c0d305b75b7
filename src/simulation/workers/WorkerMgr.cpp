// The porters' manager.
#include "simulation/workers/WorkerMgr.h"

#include "economy/worlds/WorldMgr.h"
#include "framework/assets/ObjectPool.h"
#include "framework/core/Send.h"
#include "framework/save/LocalSave.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "simulation/views/WorldViewMgr.h"
#include "simulation/workers/WorkerProxy.h"

namespace fry {

void WorkerMgr::Init() {
    m_workerCount = LocalSave::GetIntInRange(GetKey(WORKER_COUNT), 1, 0, kMaxCarriers);
    m_waiterCount = LocalSave::GetIntInRange(GetKey(WAITER_COUNT), 0, 0, kMaxCarriers);
    InitMsg();
}

void WorkerMgr::Clear() {
    ClearMsg();
}

void WorkerMgr::InitMsg() {
    Send::RegisterMsg(SendType::StartBattle, {this, &WorkerMgr::StartBattle});
    Send::RegisterMsg(SendType::RefreshWorld, {this, &WorkerMgr::RefreshWorld});
    Send::RegisterMsg(SendType::UpgradeWorker, {this, &WorkerMgr::UpgradeWorker});
    Send::RegisterMsg(SendType::UpgradeWaiter, {this, &WorkerMgr::UpgradeWaiter});
    Send::RegisterMsg(SendType::RestaurantUnlock, {this, &WorkerMgr::RestaurantUnlock});
    Send::RegisterMsg(SendType::CreateWorker, {this, &WorkerMgr::CreateWorkerMsg});
    Send::RegisterMsg(SendType::WorkerMove, {this, &WorkerMgr::WorkerMove});
}

void WorkerMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::StartBattle, {this, &WorkerMgr::StartBattle});
    Send::UnregisterMsg(SendType::RefreshWorld, {this, &WorkerMgr::RefreshWorld});
    Send::UnregisterMsg(SendType::UpgradeWorker, {this, &WorkerMgr::UpgradeWorker});
    Send::UnregisterMsg(SendType::UpgradeWaiter, {this, &WorkerMgr::UpgradeWaiter});
    Send::UnregisterMsg(SendType::RestaurantUnlock, {this, &WorkerMgr::RestaurantUnlock});
    Send::UnregisterMsg(SendType::CreateWorker, {this, &WorkerMgr::CreateWorkerMsg});
    Send::UnregisterMsg(SendType::WorkerMove, {this, &WorkerMgr::WorkerMove});
}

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
    if (isInit) {
        worker->ResetData();
        worker->SwitchState(WorkerState::MoveToGet);
    } else {
        worker->Create();
    }
    workerList.push_back(worker);
}

void WorkerMgr::CreateWaiter(bool isInit) {
    // The waiters' agents walk the restaurant; until they are part of the world only their count is kept.
    if (!isInit) SetWaiterCount(m_waiterCount + 1);
}

void WorkerMgr::StartBattle(const Payload& /*objs*/) {
    InitWorker();
}

void WorkerMgr::RefreshWorld(const Payload& /*objs*/) {
    for (auto it = workerList.rbegin(); it != workerList.rend(); ++it)
        (*it)->Recycle();
    workerList.clear();
    SetWorkerCount(LocalSave::GetIntInRange(GetKey(WORKER_COUNT), 1, 0, kMaxCarriers));
    SetWaiterCount(LocalSave::GetIntInRange(GetKey(WAITER_COUNT), 0, 0, kMaxCarriers));
    InitWorker();
}

void WorkerMgr::UpgradeWorker(const Payload& objs) {
    const int level = objs.GetInt(0);
    if ((level - 1) / kLevelsPerWorker >= m_workerCount) CreateWorker(false);
    for (WorkerProxy* worker : workerList)
        worker->RefreshData();
}

void WorkerMgr::UpgradeWaiter(const Payload& objs) {
    const int level = objs.GetInt(0);
    if ((level - 1) / kLevelsPerWorker >= m_waiterCount) CreateWaiter(false);
}

void WorkerMgr::RestaurantUnlock(const Payload& /*objs*/) {
    CreateWaiter(false);
}

void WorkerMgr::CreateWorkerMsg(const Payload& /*objs*/) {
    CreateWorker(false);
}

void WorkerMgr::WorkerMove(const Payload& objs) {
    const int index = objs.GetInt(0);
    if (index >= 0 && index < static_cast<int>(workerList.size()))
        workerList[static_cast<size_t>(index)]->SubmitFinish();
}

}  // namespace fry
