// A factory floor's rules and saved state.
#include "economy/factory/FloorInfo.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/IFirstRunGuide.h"
#include "economy/worlds/SavedUnlockState.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/refdata/RefEnums.h"
#include "framework/save/LocalSave.h"
#include "sdk/SDKBundle.h"

namespace fry {
namespace {

// 32-bit two's-complement wrap, as the level term of the upgrade cost is defined in 32-bit integers.
int32_t Wrap32(int64_t value) {
    // The way through unsigned types keeps the low 32 bits: 2147483648 becomes -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

}  // namespace

FloorInfo::FloorInfo(std::shared_ptr<const RefFloor> floor) : m_refFloor(std::move(floor)) {
    m_level = LocalSave::GetIntInRange(GetKey(LEVEL), 1, 1, MAX_LEVEL);
    // These two rows start on offer without an earlier purchase; other floors start locked until
    // something offers them.
    const bool opensAtStart = m_refFloor->Index == 1 || m_refFloor->Index == 5;
    const UnlockState firstRun = opensAtStart ? UnlockState::WaitUnlock : UnlockState::Lock;
    m_unlockState = SavedUnlockState::Read(GetKey(UNLOCK_STATE), firstRun).value_or(firstRun);
    // A saved Lock on an opening row is raised in memory only; the key keeps its text until
    // SetCurState.
    if (opensAtStart && m_unlockState == UnlockState::Lock) m_unlockState = UnlockState::WaitUnlock;
    // The machine type doubles as the floor's position, which is the exponent in both prices and
    // the value sent on unlock.
    floorCurIndex = static_cast<int>(m_refFloor->MachiningType);
}

void FloorInfo::SetCurState(UnlockState state) {
    m_unlockState = state;
    SavedUnlockState::Write(GetKey(UNLOCK_STATE), state);
}

void FloorInfo::SetLevel(int level) {
    m_level = level;
    LocalSave::SetInt(GetKey(LEVEL), level);
}

double FloorInfo::GetUnlockCost() const {
    return std::pow(COST_MUL, floorCurIndex) * BASE_UNLOCK_COST;
}

double FloorInfo::GetUpgradeCost() const {
    const int64_t level = m_level;
    // The halving comes first and drops the remainder, so the order matters: Index 3 gives 15 / 2
    // = 7, and at level 4 the term is 7 * 4 * 3 = 84, not 90.
    const int32_t half = Wrap32(static_cast<int64_t>(m_refFloor->Index) * 5) / 2;
    const int32_t levelTerm = Wrap32(static_cast<int64_t>(Wrap32(half * level)) * (level - 1));
    return m_refFloor->BasePrice + std::pow(10.0, floorCurIndex) * 14 * (m_level - 1) +
           static_cast<double>(levelTerm);
}

double FloorInfo::GetGain() const {
    // The formula below agrees at level 1, where both added terms are 0; at level 3 it adds 2 *
    // GainMul + 15.
    if (m_level == 1) return m_refFloor->BaseGain;
    return m_refFloor->BaseGain + m_refFloor->GainMul * (m_level - 1) + 2.5 * m_level * (m_level - 1);
}

int FloorInfo::GetStep() const {
    // Levels up to 10 give 0, 11 to 15 give 1, and 16 upward give 2.
    if (m_level > 15) return 2;
    if (m_level > 10) return 1;
    return 0;
}

bool FloorInfo::CheckCanUpgrade() const {
    // Looks at gold only; the level limit is a separate question for CheckMax, unlike in
    // FactoryInfo::CheckCanUpgradeStart.
    return CurrencyMgr::Instance().Gold() >= GetUpgradeCost();
}

bool FloorInfo::CheckMax() const {
    return m_level >= MAX_LEVEL;
}

void FloorInfo::SetToWait() {
    SetCurState(UnlockState::WaitUnlock);
}

void FloorInfo::Unlock() {
    SetCurState(UnlockState::Unlock);
    // The state is already saved as Unlock when this goes out, but the price is taken only
    // afterwards.
    Send::SendMsg(UnlockFloorMsg{static_cast<int32_t>(floorCurIndex)});
    CurrencyMgr& currency = CurrencyMgr::Instance();
    // Nothing here tests that the gold suffices, and SetGold does not clamp, so a caller that
    // skips the check can drive the balance below 0.
    currency.SetGold(currency.Gold() - GetUnlockCost());
    Send::SendMsg(AddMissionRateMsg{MissionType::UnlockLine, m_refFloor->Index});
    Send::SendMsg(SendType::RefreshIncome);
    if (const IFirstRunGuide* guide = WorldMgr::Instance().Guide())
        if (guide->IsGuide() && guide->GuideNum() == 1) Send::SendMsg(SendType::NextGuide);
    SDKBundle::TrackCustomEvent("Unlock_Floor",
                                {std::to_string(m_refFloor->WorldIndex), std::to_string(m_refFloor->Index)});
}

void FloorInfo::Upgrade() {
    CurrencyMgr& currency = CurrencyMgr::Instance();
    // Paid before SetLevel, because the price depends on the level being left.
    currency.SetGold(currency.Gold() - GetUpgradeCost());
    SetLevel(m_level + 1);
    if (refreshAction) refreshAction(false);
    Send::SendMsg(SendType::RefreshIncome);
    Send::SendMsg(AddMissionRateMsg{MissionType::UpgradeLine, m_refFloor->Index});
    // Carries the level just reached, since m_level has already been raised.
    Send::SendMsg(ShowRateMsg{m_refFloor->Index, static_cast<int32_t>(m_level)});
}

std::string FloorInfo::GetKey(const std::string& key) const {
    return "Floor_" + std::to_string(m_refFloor->WorldIndex) + "_" + std::to_string(m_refFloor->Index) + "_" +
           key;
}

}  // namespace fry
