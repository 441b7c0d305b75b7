// The worlds and their message handlers.
#include "economy/worlds/WorldMgr.h"

#include <limits>

#include "economy/EconomyMessages.h"
#include "economy/factory/ICarrier.h"
#include "framework/core/Send.h"
#include "framework/refdata/RefWorld.h"
#include "framework/save/LocalSave.h"
#include "platform/core/Log.h"
#include "platform/scene/Transform.h"

namespace fry {

// Keeps one WorldInfo per row of the world table and passes queries, frame updates and bus
// messages to the one that m_curWorldID selects. The order in start-up matters: the id is read,
// the worlds are built, the id is checked against them, the income is estimated, and the handlers
// are registered last, so no message meets a half-built table. The income is a cached number, so
// whatever changes it has to lead to RefreshSecondIncome. Travel goes through ChangeWorld, which
// clears the old world before the id moves on.
void WorldMgr::Init() {
    // The range starts at 1, but a positive id can still name no row, which is why the table is
    // consulted below.
    m_curWorldID = LocalSave::GetIntInRange(CUR_WORLD_ID, 1, 1, std::numeric_limits<int>::max());
    InitDic();
    if (!GetWorldInfo(m_curWorldID)) {
        const int stored = m_curWorldID;
        // Assigned directly because SetCurWorldID would also write the save. With a stored 7 and
        // rows 1 to 3, world 1 is played while the save still holds 7.
        m_curWorldID = 1;
        Log::Error("WorldMgr: the saved current world " + std::to_string(stored) +
                   " is not in the world table; world 1 is played");
        if (!GetWorldInfo(m_curWorldID)) Log::Error("WorldMgr: the world table has no world 1 either");
    }
    RefreshSecondIncome();
    InitMsg();
}

void WorldMgr::InitDic() {
    // The dictionary owns the worlds, so a pointer taken from GetWorldInfo must not be kept across
    // this call.
    m_infoDic.Clear();
    for (const auto& [index, world] : RefWorld::cacheMap)
        m_infoDic.TryAdd(index, std::make_unique<WorldInfo>(world));
}

void WorldMgr::Update(float deltaTime) {
    if (WorldInfo* world = GetCurWorldInfo()) world->Update(deltaTime);
}

void WorldMgr::RefreshSecondIncome() {
    const WorldInfo* world = GetCurWorldInfo();
    // Computed once and stored, so SecondIncome() costs nothing to read but shows a change only
    // after the next refresh.
    m_secondIncome = world ? world->GetSecondIncome() : 0.0;
}

void WorldMgr::InitMsg() {
    m_subscriptions.Add(this, &WorldMgr::UnlockFloor);
    m_subscriptions.Add(this, &WorldMgr::UnlockSeat);
    m_subscriptions.Add(this, &WorldMgr::AddSaveCapacity);
    m_subscriptions.Add(this, &WorldMgr::AddRawWait);
    // Handlers without a parameter are registered with their SendType, since nothing in their
    // signature could tell which message they take; the ones taking a record are passed without
    // it.
    m_subscriptions.Add(SendType::CheckWaiterList, this, &WorldMgr::CheckWaiterList);
    m_subscriptions.Add(SendType::RefreshIncome, this, &WorldMgr::RefreshIncome);
    m_subscriptions.Add(SendType::UnlockStart, this, &WorldMgr::UnlockStart);
    m_subscriptions.Add(this, &WorldMgr::ChangeWorld);
    m_subscriptions.Add(this, &WorldMgr::UnlockTruck);
    m_subscriptions.Add(SendType::GetChicken, this, &WorldMgr::GetChicken);
}

void WorldMgr::ClearMsg() {
    m_subscriptions.Clear();
}

// Drops only the handlers. The worlds, the current id and the last income estimate stay, so
// queries still answer afterwards.
void WorldMgr::Clear() {
    ClearMsg();
}

// Neither checks the id nor refreshes the income; ChangeWorld does both around this call.
void WorldMgr::SetCurWorldID(int id) {
    m_curWorldID = id;
    LocalSave::SetInt(CUR_WORLD_ID, id);
}

WorldInfo* WorldMgr::GetWorldInfo(int id) const {
    // Find yields a pointer to the stored unique_ptr, null when the id has no row, so it is tested
    // before get(). Ownership stays with the dictionary.
    const std::unique_ptr<WorldInfo>* world = m_infoDic.Find(id);
    return world ? world->get() : nullptr;
}

WorldInfo* WorldMgr::GetCurWorldInfo() const {
    // Looked up afresh on each call, so a new m_curWorldID takes effect with the very next query.
    return GetWorldInfo(m_curWorldID);
}

int WorldMgr::GetUnlockFloorCount() const {
    const WorldInfo* world = GetCurWorldInfo();
    return world ? world->GetUnlockFloorCount() : 0;
}

bool WorldMgr::CheckRestaurantUnlock() const {
    const WorldInfo* world = GetCurWorldInfo();
    return world && world->CheckRestaurantUnlock();
}

bool WorldMgr::CheckRestaurantCanUnlock() const {
    const WorldInfo* world = GetCurWorldInfo();
    return world && world->CheckRestaurantCanUnlock();
}

bool WorldMgr::CheckSaveMax(bool isCooked) const {
    const WorldInfo* world = GetCurWorldInfo();
    return world && world->CheckSaveMax(isCooked);
}

double WorldMgr::GetGain(MachiningType type) const {
    const WorldInfo* world = GetCurWorldInfo();
    return world ? world->GetGain(type) : 0.0;
}

int WorldMgr::GetUnlockSeatCount() const {
    const WorldInfo* world = GetCurWorldInfo();
    return world ? world->GetUnlockSeatCount() : 0;
}

int WorldMgr::GetSeatUnlockCount() const {
    const WorldInfo* world = GetCurWorldInfo();
    return world ? world->GetSeatUnlockCount() : 0;
}

int WorldMgr::GetSeat(int& useIndex) const {
    // Set before the world is looked up, so the caller's variable is defined even when there is no
    // current world.
    useIndex = -1;
    const WorldInfo* world = GetCurWorldInfo();
    return world ? world->GetSeat(useIndex) : -1;
}

int WorldMgr::GetCapacity(bool isWorker, int index) const {
    const WorldInfo* world = GetCurWorldInfo();
    return world ? world->GetCapacity(isWorker, index) : 0;
}

TruckInfo* WorldMgr::GetWaitCar(int truckIndex) const {
    const WorldInfo* world = GetCurWorldInfo();
    return world ? world->GetWaitCar(truckIndex) : nullptr;
}

TruckInfo* WorldMgr::GetTruckByIndex(int index) const {
    const WorldInfo* world = GetCurWorldInfo();
    return world ? world->GetTruckByIndex(index) : nullptr;
}

void WorldMgr::UnlockFloor(const UnlockFloorMsg& msg) {
    if (WorldInfo* world = GetCurWorldInfo()) world->UnlockFloor(msg.floorIndex);
    // Runs after the floor is opened, so that the estimate is taken from the world's new state.
    RefreshSecondIncome();
}

void WorldMgr::UnlockSeat(const UnlockSeatMsg& msg) {
    if (WorldInfo* world = GetCurWorldInfo()) world->UnlockSeat(msg.seatIndex);
}

void WorldMgr::AddSaveCapacity(const AddSaveCapacityMsg& msg) {
    if (WorldInfo* world = GetCurWorldInfo()) world->AddSaveCapacity(msg.isCooked, msg.piece);
}

void WorldMgr::AddRawWait(const AddWaitMsg& msg) {
    // A waiter waits for cooked pieces, a porter for raw ones.
    if (WorldInfo* world = GetCurWorldInfo()) world->AddWait(msg.isWaiter, msg.worker, msg.waiter);
}

void WorldMgr::CheckWaiterList() {
    if (WorldInfo* world = GetCurWorldInfo()) world->CheckWaiterList();
}

void WorldMgr::RefreshIncome() {
    RefreshSecondIncome();
}

void WorldMgr::UnlockStart() {
    RefreshSecondIncome();
}

void WorldMgr::ChangeWorld(const ChangeWorldMsg& msg) {
    const int target = msg.worldId;
    // Travel buttons exist only for worlds of the table; any other id would leave nothing to play.
    if (!GetWorldInfo(target)) {
        Log::Error("WorldMgr: ChangeWorld to world " + std::to_string(target) +
                   ", which is not in the world table; the world stays " + std::to_string(m_curWorldID));
        return;
    }
    // Must come before SetCurWorldID: GetCurWorldInfo follows m_curWorldID, so afterwards it would
    // clear the world being entered instead of the one being left.
    if (WorldInfo* world = GetCurWorldInfo()) world->ClearAll();
    SetCurWorldID(target);
    // Sent once the id is stored, so a listener that asks for the current world gets the target.
    Send::SendMsg(SendType::RefreshWorld);
    // Until this line m_secondIncome still holds the figure of the world that was left.
    RefreshSecondIncome();
}

void WorldMgr::UnlockTruck(const UnlockTruckMsg& msg) {
    if (WorldInfo* world = GetCurWorldInfo()) world->UnlockTruck(msg.truckIndex);
}

void WorldMgr::GetChicken() {
    if (WorldInfo* world = GetCurWorldInfo()) world->GetChicken();
}

}  // namespace fry
