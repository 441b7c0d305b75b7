// A truck's rules and saved state.
#include "economy/transport/TruckInfo.h"

#include <algorithm>

#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/ICarrier.h"
#include "economy/worlds/SavedUnlockState.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/refdata/RefEnums.h"
#include "framework/save/LocalSave.h"

namespace fry {

// Holds one truck's saved unlock state and level, and runs the handover between queued porters and
// the truck. A porter joins through AddWait, CheckWait switches the head of the queue to Submit,
// AddCapacity counts the pieces, and a full load fires moveAction. RemoveWait and
// SetCanSubmit(true) call CheckWait again, which keeps the queue moving. Unlock and Upgrade take
// diamonds without testing the balance, so the matching check must come first.
TruckInfo::TruckInfo(int world, int truck) : worldIndex(world), m_truckIndex(truck) {
    m_level = LocalSave::GetIntInRange(GetKey(LEVEL), 0, 0, maxLevel);
    const UnlockState firstRun = m_truckIndex == 0   ? UnlockState::Unlock
                                 : m_truckIndex == 1 ? UnlockState::WaitUnlock
                                                     : UnlockState::Lock;
    const std::optional<UnlockState> saved = SavedUnlockState::Read(GetKey(UNLOCK_STATE), firstRun);
    if (!saved) {
        // A damaged state text: the first run's state, and the stored level unless there is none.
        m_state = firstRun;
        if (m_state == UnlockState::Unlock && m_level < 1) m_level = 1;
    } else {
        m_state = *saved;
        // An absent key also reads as Lock, so this is the ordinary first start of truck 0. The
        // flags mark values that exist in memory but not yet in the store.
        if (m_state == UnlockState::Lock && m_truckIndex == 0) {
            m_state = UnlockState::Unlock;
            m_level = 1;
            m_stateUnsaved = true;
            m_levelUnsaved = true;
        } else if (m_state == UnlockState::Lock && m_truckIndex == 1) {
            m_state = UnlockState::WaitUnlock;
            m_stateUnsaved = true;
        }
    }
    // A truck that was already bought stands in the yard on loading, so it can take pieces at
    // once, unlike one bought during play.
    m_canSubmit = m_state == UnlockState::Unlock;
    RefreshMaxCapacity();
}

void TruckInfo::SetState(UnlockState state) {
    m_state = state;
    // The flag is dropped before SaveStartValues runs, so the state is not written twice and just
    // a pending level follows.
    m_stateUnsaved = false;
    SavedUnlockState::Write(GetKey(UNLOCK_STATE), state);
    SaveStartValues();
}

// Leaves the maximum load alone, so a caller that changes the level must run RefreshMaxCapacity
// afterwards, as Unlock and Upgrade do.
void TruckInfo::SetLevel(int level) {
    m_level = level;
    m_levelUnsaved = false;
    LocalSave::SetInt(GetKey(LEVEL), level);
    SaveStartValues();
}

// Writes what the constructor decided but did not save. Suppose truck 0 goes to level 2 on a first
// run: without the state written here, the next start would read Lock and put the level back to 1.
void TruckInfo::SaveStartValues() {
    if (m_stateUnsaved) {
        m_stateUnsaved = false;
        SavedUnlockState::Write(GetKey(UNLOCK_STATE), m_state);
    }
    if (m_levelUnsaved) {
        m_levelUnsaved = false;
        LocalSave::SetInt(GetKey(LEVEL), m_level);
    }
}

bool TruckInfo::CheckCanUnlock() const {
    return CurrencyMgr::Instance().Diamond() >= GetUnlockCost();
}

void TruckInfo::Unlock() {
    CurrencyMgr& currency = CurrencyMgr::Instance();
    currency.SetDiamond(currency.Diamond() - GetUnlockCost());
    // It must drive in before it can be loaded.
    m_canSubmit = false;
    // Level and maximum load are set before the state and the callback, so the view finds a
    // finished truck when unlockAction runs.
    SetLevel(1);
    RefreshMaxCapacity();
    SetState(UnlockState::Unlock);
    if (unlockAction) unlockAction();
    // Truck 2 is the last of the yard and has no follower to offer, so it sends no such message.
    if (m_truckIndex <= 1) Send::SendMsg(UnlockTruckMsg{static_cast<int32_t>(m_truckIndex)});
    // Missions count trucks from 1, so truck 0 is reported as 1.
    Send::SendMsg(AddMissionRateMsg{MissionType::UnlockCar, static_cast<int32_t>(m_truckIndex + 1)});
}

bool TruckInfo::CheckMax() const {
    return m_level >= maxLevel;
}

bool TruckInfo::CheckCanUpgrade() const {
    return m_level < maxLevel && CurrencyMgr::Instance().Diamond() >= GetUpgradeCost();
}

void TruckInfo::Upgrade() {
    CurrencyMgr& currency = CurrencyMgr::Instance();
    currency.SetDiamond(currency.Diamond() - GetUpgradeCost());
    SetLevel(m_level + 1);
    RefreshMaxCapacity();
    if (refreshAction) refreshAction();
    Send::SendMsg(AddMissionRateMsg{MissionType::UpgradeCar, static_cast<int32_t>(m_truckIndex + 1)});
}

void TruckInfo::SetToWait() {
    SetState(UnlockState::WaitUnlock);
    if (refreshAction) refreshAction();
}

void TruckInfo::AddWait(ICarrier* worker) {
    // The check that follows lets a porter who arrives at an idle, loadable truck start without
    // waiting for another event.
    waitList.Add(worker);
    CheckWait();
}

void TruckInfo::RemoveWait(ICarrier* worker) {
    // A porter who was not queued changes nothing, so the head is not checked again.
    if (!waitList.Remove(worker)) return;
    CheckWait();
}

void TruckInfo::SetCanSubmit(bool enable) {
    m_canSubmit = enable;
    if (enable) CheckWait();
}

// Can be called at any time: a truck that is away, an empty queue or a head in another state, such
// as one already handing over, leaves everything as it is.
void TruckInfo::CheckWait() {
    if (!m_canSubmit) return;
    ICarrier* first = waitList.Front();
    if (!first || first->GetState() != WorkerState::WaitTruck) return;
    // It leaves the queue through RemoveWait once its hands are empty.
    first->SwitchState(WorkerState::Submit);
}

int TruckInfo::GetSpace() const {
    return m_maxCapacity - curCapacity;
}

// Adds count without limiting it, so the caller takes at most GetSpace. At level 1, loads of 2 and
// 2 reach 4 and fire moveAction. The load stays until ClearCapacity, and a further call before
// that would fire the action again.
void TruckInfo::AddCapacity(int count) {
    curCapacity += count;
    if (curCapacity >= m_maxCapacity && moveAction) moveAction();
}

void TruckInfo::ClearCapacity() {
    curCapacity = 0;
}

void TruckInfo::Clear() {
    curCapacity = 0;
    waitList.Clear();
}

// Level 1 gives 4 + 2 - 2 = 4 pieces and level 2 gives 6.
void TruckInfo::RefreshMaxCapacity() {
    m_maxCapacity = baseCapacity + 2 * m_level - 2;
}

std::string TruckInfo::GetKey(const std::string& key) const {
    return "Truck_" + std::to_string(worldIndex) + "_" + std::to_string(m_truckIndex) + "_" + key;
}

}  // namespace fry
