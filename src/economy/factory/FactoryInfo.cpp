// The factory's rules: start machine, floors, creation timer and the belt pass-throughs.
#include "economy/factory/FactoryInfo.h"

#include "economy/boosts/ADMgr.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/save/LocalSave.h"
#include "platform/core/Log.h"

namespace fry {

// Runs one world's production line: a timer whose period follows the start machine's level calls
// createAction, while floors and belt hang off the same object. Construction loads the level,
// derives the period, builds floors and belt, then repairs the saved states. Unlocking and
// upgrading do not test gold or limits themselves, so the caller asks the Check methods first. The
// belt calls pass straight through to BeltInfo.
FactoryInfo::FactoryInfo(int world) : worldIndex(world) {
    m_startLevel = LocalSave::GetIntInRange(GetKey(START_LEVEL), 0, 0, MAX_LEVEL);
    RefreshCreateTime();
    // This may raise the level from 0 to 1 during the repair, which then derives the period again
    // itself.
    InitList();
    isInit = true;
}

void FactoryInfo::InitList() {
    infoList.clear();
    for (const auto& [index, floor] : RefFloor::cacheMap) {
        if (floor->WorldIndex != worldIndex) continue;
        const int position = static_cast<int>(infoList.size());
        // Unlocking opens the next position in the list, so a row out of machine order opens the wrong one.
        if (static_cast<int>(floor->MachiningType) != position)
            Log::Warning("FactoryInfo: floor row " + std::to_string(index) + " of world " +
                         std::to_string(worldIndex) + " is at position " + std::to_string(position) +
                         " but carries " + EnumName(floor->MachiningType) +
                         "; floors are opened in list order");
        infoList.push_back(std::make_unique<FloorInfo>(floor));
    }
    // A repeated InitList replaces the belt along with the floors, so references to the old
    // objects dangle and the old addSaveAction is lost.
    m_beltInfo = std::make_unique<BeltInfo>(worldIndex);
    RepairSavedOrder();
}

void FactoryInfo::RepairSavedOrder() {
    // Floors are bought in list order, so the saved states must read: bought floors, then at most the one on
    // offer, then locked ones. Anything else came from a damaged save; the floors up to the last bought one
    // count as bought (nothing the player paid for is lost) and the rest fall in line behind it.
    int lastBought = -1;
    for (size_t i = 0; i < infoList.size(); ++i)
        if (infoList[i]->CurState() == UnlockState::Unlock) lastBought = static_cast<int>(i);
    // Saved as Unlock, Lock, Unlock, Lock, lastBought is 2: position 1 becomes Unlock and position
    // 3 WaitUnlock. With nothing bought lastBought is -1, so position 0 keeps its state and all
    // later ones become Lock.
    for (size_t i = 0; i < infoList.size(); ++i) {
        FloorInfo& floor = *infoList[i];
        const int position = static_cast<int>(i);
        UnlockState want = floor.CurState();
        if (position < lastBought)
            want = UnlockState::Unlock;
        else if (position == lastBought + 1 && lastBought >= 0 && want == UnlockState::Lock)
            want = UnlockState::WaitUnlock;
        else if (position > lastBought + 1)
            want = UnlockState::Lock;
        // Floors already in order are neither logged nor written again.
        if (want == floor.CurState()) continue;
        Log::Error("FactoryInfo: floor " + std::to_string(floor.refFloor().Index) + " of world " +
                   std::to_string(worldIndex) + " is saved as " + EnumName(floor.CurState()) +
                   ", out of order with the floors before it; " + EnumName(want) + " is used");
        floor.SetCurState(want);
    }
    if (lastBought >= 0 && m_startLevel == 0) {
        Log::Error("FactoryInfo: world " + std::to_string(worldIndex) +
                   " has a floor bought but its start machine saved as never unlocked; level 1 is used");
        // This is set in memory only; the key is written at the next SetStartLevel.
        m_startLevel = 1;
        RefreshCreateTime();
    }
}

void FactoryInfo::Update(float deltaTime) {
    // The timer stands still for a world that is not being played and for a start machine at level
    // 0.
    if (!isInit || worldIndex != WorldMgr::Instance().CurWorldID() || m_startLevel <= 0) return;
    // The boost speeds up the clock and leaves createTime alone: at level 1 a piece due after
    // 2.925 s comes after 1.95 s.
    timer += deltaTime * (ADMgr::Instance().boostOpen ? 1.5f : 1.f);
    if (createTime <= timer) {
        // The excess is dropped: a long frame makes one piece, not several.
        timer = 0.f;
        if (createAction) createAction();
    }
}

void FactoryInfo::Clear() {
    timer = 0.f;
    for (const auto& floor : infoList)
        floor->Clear();
    m_beltInfo->Clear();
}

// Leaves createTime as it was, so a caller that changes the level follows with RefreshCreateTime.
void FactoryInfo::SetStartLevel(int level) {
    m_startLevel = level;
    LocalSave::SetInt(GetKey(START_LEVEL), level);
}

void FactoryInfo::RefreshCreateTime() {
    // Each level takes 2.5% of the base time off: 2.925 s at level 1, 1.5 s at level 20.
    createTime = (1.f + static_cast<float>(m_startLevel) * -0.025f) * BASE_CREATE_TIME;
}

double FactoryInfo::GetStartUpgradeCost() const {
    const int l = m_startLevel;
    // Level 3 costs 28 + 22 + 15 = 65. One of two neighbouring integers is even, so the division
    // by 2 loses nothing.
    return static_cast<double>(14 * (l - 1)) + BASE_START_COST + static_cast<double>(5 * ((l * (l - 1)) / 2));
}

double FactoryInfo::GetStartGain() const {
    const int l = m_startLevel;
    // Level 1 gives 20, level 3 gives 20 + 2.5 * 5 * 2 = 45.
    return BASE_GAIN + 2.5 * (l + 2) * (l - 1);
}

float FactoryInfo::GetStartMul() const {
    return static_cast<float>(m_startLevel) * 0.025f;
}

double FactoryInfo::GetAllGain() const {
    double gain = GetStartGain();
    for (const auto& floor : infoList)
        if (floor->CurState() == UnlockState::Unlock) gain += floor->GetGain();
    return gain;
}

double FactoryInfo::GetGain(MachiningType type) const {
    for (const auto& floor : infoList)
        if (floor->refFloor().MachiningType == type) return floor->GetGain();
    return 0.0;
}

bool FactoryInfo::CheckStartMax() const {
    return m_startLevel >= MAX_LEVEL;
}

bool FactoryInfo::CheckCanUpgradeStart() const {
    return m_startLevel < MAX_LEVEL && CurrencyMgr::Instance().Gold() >= GetStartUpgradeCost();
}

void FactoryInfo::UnlockStart() {
    SetStartLevel(1);
    // Level 1 already runs at its own pace, not at the locked machine's.
    RefreshCreateTime();
    // Level and period are set before either message goes out, so a listener reads the new values.
    Send::SendMsg(SendType::UnlockStart);
    Send::SendMsg(SendType::RefreshIncome);
}

void FactoryInfo::UpgradeStart() {
    CurrencyMgr& currency = CurrencyMgr::Instance();
    // The price must be taken before the level rises, because it is computed from the current
    // level: going from 3 to 4 costs 65, while the formula at level 4 already gives 94.
    currency.SetGold(currency.Gold() - GetStartUpgradeCost());
    SetStartLevel(m_startLevel + 1);
    RefreshCreateTime();
    if (refreshStartAnim) refreshStartAnim();
    // Floors put their row Index in this message; the start machine puts 0.
    Send::SendMsg(AddMissionRateMsg{MissionType::UpgradeLine, 0});
    Send::SendMsg(SendType::RefreshIncome);
}

int FactoryInfo::GetUnlockCount() const {
    int count = 0;
    for (const auto& floor : infoList)
        if (floor->CurState() == UnlockState::Unlock) ++count;
    return count;
}

bool FactoryInfo::CheckUnlockMax() const {
    // True from the fourth unlocked floor on, in step with MAX_FLOOR_COUNT.
    return GetUnlockCount() > 3;
}

bool FactoryInfo::CheckRestaurantCanUnlock() const {
    return GetUnlockCount() > 2;
}

FloorInfo* FactoryInfo::GetNextFloor() const {
    FloorInfo* next = nullptr;
    for (const auto& floor : infoList)
        if (floor->CurState() == UnlockState::WaitUnlock) next = floor.get();
    return next;
}

bool FactoryInfo::CheckCanBuy() const {
    const FloorInfo* next = GetNextFloor();
    return next && CurrencyMgr::Instance().Gold() >= next->GetUnlockCost();
}

void FactoryInfo::UnlockFloor(int floorCurIndex) {
    // Position 3 passes, but in a list of four it has no successor, so only unlockAction runs for
    // it.
    if (floorCurIndex > 3) return;
    if (floorCurIndex < 0) {
        Log::Warning("FactoryInfo: UnlockFloor for position " + std::to_string(floorCurIndex) +
                     ", which no floor has; nothing is opened");
        return;
    }
    const size_t next = static_cast<size_t>(floorCurIndex) + 1;
    // The next floor's state is overwritten and saved whatever it was, so this is to be called
    // only for the floor just bought.
    if (next < infoList.size()) infoList[next]->SetCurState(UnlockState::WaitUnlock);
    if (unlockAction) unlockAction(floorCurIndex);
}

// The belt calls need no null test, since the constructor builds m_beltInfo through InitList.
bool FactoryInfo::CheckSaveMax(bool isCooked) const {
    return m_beltInfo->CheckSaveMax(isCooked);
}

void FactoryInfo::AddSaveCapacity(bool isCooked, Transform* target) {
    m_beltInfo->AddSaveCapacity(isCooked, target);
}

void FactoryInfo::AddWait(bool isCooked, ICarrier* worker, ICarrier* waiter) {
    m_beltInfo->AddWait(isCooked, worker, waiter);
}

void FactoryInfo::RemoveWait(bool isCooked, ICarrier* worker, ICarrier* waiter) {
    m_beltInfo->RemoveWait(isCooked, worker, waiter);
}

void FactoryInfo::SetGetting(bool isCooked, bool enable) {
    m_beltInfo->SetGetting(isCooked, enable);
}

void FactoryInfo::CheckRawWait() {
    m_beltInfo->CheckRawWait();
}

void FactoryInfo::CheckCookedWait() {
    m_beltInfo->CheckCookedWait();
}

// Uses the factory's own world, not the current one, so a level is saved under the right world
// even while another is played.
std::string FactoryInfo::GetKey(const std::string& key) const {
    return "World_" + std::to_string(worldIndex) + "_" + key;
}

}  // namespace fry
