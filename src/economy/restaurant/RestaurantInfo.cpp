// The restaurant's rules and saved state.
#include "economy/restaurant/RestaurantInfo.h"

#include "economy/currency/CurrencyMgr.h"
#include "economy/worlds/SavedUnlockState.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/save/LocalSave.h"
#include "platform/core/Log.h"

namespace fry {

// Holds one world's waiter level, unlock state and tables, and leads the table purchases in list
// order. UnlockSeat, given the index of a bought table, offers the following one, which
// GetNextFloor then finds and CheckCanBuy prices. GetSeat looks for a free chair, while SeatInfo
// keeps the chairs' use. The level and state setters write the save at once; the view callbacks
// may be empty and are tested before each call.
RestaurantInfo::RestaurantInfo(int world) : worldIndex(world) {
    // maxLevel already has its in-class value of 15 here, because member initialisers run before
    // the constructor body.
    m_waiterLevel = LocalSave::GetIntInRange(GetKey(WAITER_LEVEL), 1, 1, maxLevel);
    m_unlockState =
        SavedUnlockState::Read(GetKey(UNLOCK_STATE), UnlockState::Lock).value_or(UnlockState::Lock);
    InitList();
}

// A table's position in the list equals its seatIndex, which UnlockSeat relies on. Clearing
// destroys the old tables, so SeatInfo pointers handed out earlier become invalid.
void RestaurantInfo::InitList() {
    infoList.clear();
    for (int i = 0; i < MAX_SEAT; ++i)
        infoList.push_back(std::make_unique<SeatInfo>(worldIndex, i));
}

void RestaurantInfo::Clear() {
    for (const auto& seat : infoList)
        seat->Clear();
}

void RestaurantInfo::SetCurState(UnlockState state) {
    m_unlockState = state;
    SavedUnlockState::Write(GetKey(UNLOCK_STATE), state);
}

void RestaurantInfo::SetWaiterLevel(int level) {
    m_waiterLevel = level;
    LocalSave::SetInt(GetKey(WAITER_LEVEL), level);
}

// The state is saved first, so the view and the receivers of the message find the restaurant open.
void RestaurantInfo::Unlock() {
    SetCurState(UnlockState::Unlock);
    if (refreshAction) refreshAction();
    Send::SendMsg(SendType::RestaurantUnlock);
}

int RestaurantInfo::GetUnlockCount() const {
    int count = 0;
    for (const auto& seat : infoList)
        if (seat->CurState() == UnlockState::Unlock) ++count;
    return count;
}

int RestaurantInfo::GetUnlockSeatCount() const {
    return GetUnlockCount();
}

int RestaurantInfo::GetSeatUnlockCount() const {
    return GetUnlockCount();
}

bool RestaurantInfo::CheckUnlockMax() const {
    return GetUnlockCount() > MAX_SEAT - 1;
}

SeatInfo* RestaurantInfo::GetNextFloor() const {
    SeatInfo* next = nullptr;
    for (const auto& seat : infoList)
        if (seat->CurState() == UnlockState::WaitUnlock) next = seat.get();
    return next;
}

bool RestaurantInfo::CheckCanBuy() const {
    const SeatInfo* next = GetNextFloor();
    return next && CurrencyMgr::Instance().Gold() >= next->GetCost();
}

void RestaurantInfo::UnlockSeat(int index) {
    if (index < 0) {
        Log::Warning("RestaurantInfo: UnlockSeat for table " + std::to_string(index) +
                     ", which does not exist; nothing is opened");
        return;
    }
    // Index 10 still has a successor, table 11; index 11 is the last table and has none, so index
    // + 1 would run past the list.
    if (index > MAX_SEAT - 2) {
        if (refreshAction) refreshAction();
    } else {
        // The next table's state is overwritten whatever it was, so call this only for a table
        // that has just been bought, in order.
        infoList[static_cast<size_t>(index) + 1]->SetCurState(UnlockState::WaitUnlock);
    }
    if (unlockSeatAction) unlockSeatAction(index);
}

// The caller has to take the chair with SeatInfo::SetUse, or the next call returns it again. If
// table 0 is full and chair 0 of table 1 is taken, the result is 1 with useIndex 1.
int RestaurantInfo::GetSeat(int& useIndex) const {
    useIndex = -1;
    for (const auto& seat : infoList) {
        if (seat->CurState() != UnlockState::Unlock) continue;
        const int chair = seat->GetUseIndex();
        if (chair == -1) continue;
        useIndex = chair;
        return seat->seatIndex();
    }
    return -1;
}

double RestaurantInfo::GetCost() const {
    return static_cast<double>(m_waiterLevel);
}

bool RestaurantInfo::CheckMax() const {
    return m_waiterLevel >= maxLevel;
}

bool RestaurantInfo::CheckCanUpgrade() const {
    return m_waiterLevel < maxLevel && CurrencyMgr::Instance().Diamond() >= m_waiterLevel;
}

// Call only when CheckCanUpgrade holds. The price is the old level, so payment comes before the
// level changes: going from 4 to 5 costs 4 diamonds and the message carries 5.
void RestaurantInfo::Upgrade() {
    CurrencyMgr& currency = CurrencyMgr::Instance();
    currency.SetDiamond(currency.Diamond() - m_waiterLevel);
    SetWaiterLevel(m_waiterLevel + 1);
    Send::SendMsg(UpgradeWaiterMsg{static_cast<int32_t>(m_waiterLevel)});
    if (refreshUIAction) refreshUIAction();
}

// index counts from 0, and k is the number of waiters with a full load. At level 8, k is 1 and r
// is 2, so waiter 0 carries 6 and waiter 1 carries 4. At level 6 r is 0 and waiter 1 carries just
// the base 2.
int RestaurantInfo::GetCapacity(int index) const {
    const int k = (m_waiterLevel - 1) / 5;
    const int r = (m_waiterLevel - 1) % 5;
    return baseCapacity + (index < k ? 4 : r);
}

std::string RestaurantInfo::GetKey(const std::string& key) const {
    return "Restaurant_" + std::to_string(worldIndex) + "_" + key;
}

}  // namespace fry
