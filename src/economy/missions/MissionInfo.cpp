// One mission of one world.
#include "economy/missions/MissionInfo.h"

#include "economy/currency/CurrencyMgr.h"
#include "economy/missions/IMissionPlaceSource.h"
#include "economy/missions/MissionMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/save/LocalSave.h"
#include "platform/core/Log.h"

namespace fry {

// Keeps one mission's count and state in step between memory and the save, and pays its reward.
// Both are read at construction; afterwards SetCurCount and SetState change the field and write
// the save together. Progress comes in through AddRate or AddCount, which set Finish at the
// target. GetGain then pays and sends ChangeMission, on which MissionMgr moves the place on and
// calls SetToUse on the next mission.
MissionInfo::MissionInfo(int world, std::shared_ptr<const RefMission> row)
    : worldIndex(world), m_refMission(std::move(row)) {
    // GetKey and CheckDefaultCount dereference the row, so a null one has to be replaced before
    // they run.
    if (!m_refMission) {
        Log::Error("MissionInfo: no mission row for world " + std::to_string(worldIndex) +
                   "; the mission is kept empty");
        m_refMission = std::make_shared<RefMission>();
    }
    // With nothing saved, a level mission starts at 1, so one upgrade brings the count to 2, the
    // level reached.
    m_curCount = LocalSave::GetIntInRange(GetKey(CUR_COUNT), CheckDefaultCount() ? 1 : 0, 0, kMaxCount);
    const std::string stateText = LocalSave::GetString(GetKey(MISSION_STATE), EnumName(MissionState::CanUse));
    if (auto state = EnumFromName<MissionState>(stateText)) {
        m_state = *state;
    } else {
        Log::Warning("MissionInfo: " + GetKey(MISSION_STATE) + " holds \"" + stateText +
                     "\", not a mission state; CanUse is used");
        m_state = MissionState::CanUse;
    }
    // Rows such as 101, 201 and 301 have no earlier mission whose claim would call SetToUse, so
    // they are put in use here. A saved InUse or Finish stays as it is.
    if (m_refMission->Index % 100 == 1 && m_state == MissionState::CanUse) SetState(MissionState::InUse);
    missionPlace = m_refMission->Index / 100;
}

void MissionInfo::SetCurCount(int count) {
    m_curCount = count;
    LocalSave::SetInt(GetKey(CUR_COUNT), count);
}

void MissionInfo::SetState(MissionState state) {
    m_state = state;
    LocalSave::SetString(GetKey(MISSION_STATE), EnumName(state));
}

bool MissionInfo::CheckDefaultCount() const {
    const MissionType type = m_refMission->MissionType;
    return type == MissionType::UpgradeLine || type == MissionType::UpgradeWorker ||
           type == MissionType::UpgradeCar;
}

bool MissionInfo::CheckArriveTarget() const {
    return m_curCount >= m_refMission->TargetNum;
}

void MissionInfo::AddRate() {
    AddCount(1);
}

// The count is not cut at the target: 4 of 5 plus 3 gives 7 and Finish. The message goes out last,
// so the panel finds the new count and state.
void MissionInfo::AddCount(int count) {
    SetCurCount(m_curCount + count);
    if (m_curCount >= m_refMission->TargetNum) SetState(MissionState::Finish);
    Send::SendMsg(SendType::RefreshMissionUI);
}

void MissionInfo::Finish() {
    SetState(MissionState::Finish);
}

// A mission that reached its target before its turn stays at Finish and can be claimed as soon as
// its place shows it.
void MissionInfo::SetToUse() {
    if (m_state == MissionState::CanUse) SetState(MissionState::InUse);
}

void MissionInfo::GetGain() {
    if (m_state != MissionState::Finish) return;
    CurrencyMgr& currency = CurrencyMgr::Instance();
    const CurrencyType currencyType = m_refMission->CurrencyType;
    int flyCount = DIAMOND_FLY_COUNT;
    if (currencyType == CurrencyType::Diamond) {
        currency.SetDiamond(currency.Diamond() + DIAMOND_GAIN);
    } else if (currencyType == CurrencyType::Gold) {
        // With an income of 12 gold a second, place 1 pays 30 × 12 = 360 and the other places pay
        // 720.
        const double seconds = missionPlace == 1 ? GOLD_GAIN_TIME_1 : GOLD_GAIN_TIME_2;
        currency.SetGold(currency.Gold() + seconds * WorldMgr::Instance().SecondIncome());
        flyCount = GOLD_FLY_COUNT;
    }
    const IMissionPlaceSource* places = MissionMgr::Instance().MissionPlaceSource();
    const Vec3 start = places ? places->GetMissionPlace(missionPlace) : Vec3(0.f);
    Send::SendMsg(ShowFlyCoinMsg{currencyType, start, flyCount, false});
    // Only the place is sent; MissionMgr::ChangeMission works out the next row from its own place
    // index.
    Send::SendMsg(ChangeMissionMsg{missionPlace});
}

std::string MissionInfo::GetKey(const std::string& key) const {
    return "Mission_" + std::to_string(worldIndex) + "_" + std::to_string(m_refMission->Index) + "_" + key;
}

}  // namespace fry
