// A table's rules and saved state.
#include "economy/restaurant/SeatInfo.h"

#include <cmath>

#include "economy/currency/CurrencyMgr.h"
#include "economy/worlds/SavedUnlockState.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "platform/core/Log.h"

namespace fry {

// Keeps one table's purchase state, which is saved, and the use of its two chairs, which lives in
// memory only and starts out free. Table 0 is offered from the start, even if the save says Lock,
// since no earlier purchase would open it; later tables wait for RestaurantInfo::UnlockSeat.
// GetUseIndex finds a free chair and SetUse takes or frees it.
SeatInfo::SeatInfo(int world, int seat) : worldIndex(world), m_seatIndex(seat) {
    const UnlockState firstRun = m_seatIndex == 0 ? UnlockState::WaitUnlock : UnlockState::Lock;
    m_unlockState = SavedUnlockState::Read(GetKey(UNLOCK_STATE), firstRun).value_or(firstRun);
    if (m_seatIndex == 0 && m_unlockState == UnlockState::Lock) m_unlockState = UnlockState::WaitUnlock;
    InitList();
}

void SeatInfo::SetCurState(UnlockState state) {
    m_unlockState = state;
    SavedUnlockState::Write(GetKey(UNLOCK_STATE), state);
}

void SeatInfo::InitList() {
    useList.assign(2, false);
}

// Table 1 costs 3 × 5000 = 15000 and table 2 costs 45000. Table 0 needs its own case, as the
// formula would give 5000.
double SeatInfo::GetCost() const {
    if (m_seatIndex == 0) return 0.0;
    return std::pow(3.0, m_seatIndex) * 5000.0;
}

// The price is taken without a test here, so the caller checks RestaurantInfo::CheckCanBuy first.
// The state changes before the message, so receivers already count this table as unlocked.
void SeatInfo::Unlock() {
    CurrencyMgr& currency = CurrencyMgr::Instance();
    currency.SetGold(currency.Gold() - GetCost());
    SetCurState(UnlockState::Unlock);
    Send::SendMsg(UnlockSeatMsg{static_cast<int32_t>(m_seatIndex)});
}

void SeatInfo::SetToWait() {
    SetCurState(UnlockState::WaitUnlock);
}

int SeatInfo::GetUseIndex() const {
    for (size_t i = 0; i < useList.size(); ++i)
        if (!useList[i]) return static_cast<int>(i);
    return -1;
}

// The range test also catches the -1 that GetUseIndex and RestaurantInfo::GetSeat return when no
// chair is free.
void SeatInfo::SetUse(int useIndex, bool enable) {
    if (useIndex < 0 || useIndex >= static_cast<int>(useList.size())) {
        Log::Error("SeatInfo: table " + std::to_string(m_seatIndex) + " has no chair " +
                   std::to_string(useIndex));
        return;
    }
    useList[static_cast<size_t>(useIndex)] = enable;
}

// Frees the chairs but leaves the purchase state and the save untouched.
void SeatInfo::Clear() {
    useList.assign(useList.size(), false);
}

std::string SeatInfo::GetKey(const std::string& key) const {
    return "Seat_" + std::to_string(worldIndex) + "_" + std::to_string(m_seatIndex) + "_" + key;
}

}  // namespace fry
