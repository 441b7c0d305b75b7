// The missions, their places and the progress routing.
#include "economy/missions/MissionMgr.h"

#include <limits>

#include "economy/EconomyMessages.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/Send.h"
#include "framework/refdata/RefWorld.h"
#include "framework/save/LocalSave.h"
#include "platform/core/Log.h"

namespace fry {

// Routes progress and claims to the current world's missions, out of lists built for each world in
// the world table. Events arrive as AddMissionRate messages and reach MissionInfo through
// CheckAddMissionRate or CheckAddMissionCount; a claim arrives as ChangeMission, which moves one
// place on and puts its next mission in use. The place indexes and the finish count are held for
// one world at a time, so RefreshWorld has to reload them after a world change. WorldMgr's current
// world and the reference tables must be ready before Init.
void MissionMgr::Init() {
    m_missionPlace1Index = LocalSave::GetInt(GetKey(MISSION_PLACE_1_INDEX), PLACE_1_DEFAULT);
    m_missionPlace2Index = LocalSave::GetInt(GetKey(MISSION_PLACE_2_INDEX), PLACE_2_DEFAULT);
    m_missionPlace3Index = LocalSave::GetInt(GetKey(MISSION_PLACE_3_INDEX), PLACE_3_DEFAULT);
    m_finishCount = LocalSave::GetIntInRange(GetKey(FINISH_COUNT), 0, 0, std::numeric_limits<int>::max());
    InitDic();
    // Handlers are registered after the lists are built, so a message cannot reach them while the
    // lists are missing.
    InitMsg();
}

// Lists for all worlds are built up front, so a world change only alters which one CurList finds.
// Each MissionInfo reads its own progress from the save, which is how a rebuild gets the counts
// back.
void MissionMgr::InitDic() {
    m_infoDic.Clear();
    for (const auto& world : RefWorld::cacheMap) {
        std::vector<std::unique_ptr<MissionInfo>> list;
        list.reserve(RefMission::cacheMap.Count());
        for (const auto& row : RefMission::cacheMap)
            list.push_back(std::make_unique<MissionInfo>(world.first, row.second));
        m_infoDic.TryAdd(world.first, std::move(list));
    }
}

// RefreshWorld carries no data and is registered by its SendType; the other two are registered
// through the message struct their handler takes.
void MissionMgr::InitMsg() {
    m_subscriptions.Add(SendType::RefreshWorld, this, &MissionMgr::RefreshWorld);
    m_subscriptions.Add(this, &MissionMgr::AddMissionRate);
    m_subscriptions.Add(this, &MissionMgr::ChangeMission);
}

void MissionMgr::ClearMsg() {
    m_subscriptions.Clear();
}

void MissionMgr::Clear() {
    ClearMsg();
}

// Null when the current world has no list; the callers then act as if it had no missions.
const std::vector<std::unique_ptr<MissionInfo>>* MissionMgr::CurList() const {
    return m_infoDic.Find(WorldMgr::Instance().CurWorldID());
}

// The pointers are borrowed from m_infoDic and become invalid when InitDic runs again.
std::vector<MissionInfo*> MissionMgr::GetMissionList() const {
    std::vector<MissionInfo*> list;
    if (const auto* missions = CurList())
        for (const auto& mission : *missions)
            list.push_back(mission.get());
    return list;
}

// This and the setters below write under the current world's key. Used after a world change but
// before RefreshWorld, they would store a value derived from the old world under the new one.
void MissionMgr::SetMissionPlace1Index(int index) {
    m_missionPlace1Index = index;
    LocalSave::SetInt(GetKey(MISSION_PLACE_1_INDEX), index);
}

void MissionMgr::SetMissionPlace2Index(int index) {
    m_missionPlace2Index = index;
    LocalSave::SetInt(GetKey(MISSION_PLACE_2_INDEX), index);
}

void MissionMgr::SetMissionPlace3Index(int index) {
    m_missionPlace3Index = index;
    LocalSave::SetInt(GetKey(MISSION_PLACE_3_INDEX), index);
}

void MissionMgr::SetFinishCount(int count) {
    m_finishCount = count;
    LocalSave::SetInt(GetKey(FINISH_COUNT), count);
}

// A place index is a row's Index, not a position in the list, so the list is searched: with place
// 2 at 203, argument 1 returns the mission of row 203. Past the last row nothing matches and the
// result is null.
MissionInfo* MissionMgr::GetPlaceMission(int index) const {
    int missionIndex = 0;
    switch (index) {
        case 0:
            missionIndex = m_missionPlace1Index;
            break;
        case 1:
            missionIndex = m_missionPlace2Index;
            break;
        case 2:
            missionIndex = m_missionPlace3Index;
            break;
        default:
            break;
    }
    if (const auto* missions = CurList())
        for (const auto& mission : *missions)
            if (mission->refMission().Index == missionIndex) return mission.get();
    return nullptr;
}

// Both the type and the exact TargetLine must match. Except for Process, missions already at
// Finish go on counting too.
void MissionMgr::CheckAddMissionRate(MissionType type, int floorIndex) {
    const auto* missions = CurList();
    if (!missions) return;
    for (const auto& mission : *missions) {
        const RefMission& row = mission->refMission();
        if (row.MissionType != type || row.TargetLine != floorIndex) continue;
        // Purchases count even before their mission is shown; processed pieces only while it is.
        if (type == MissionType::Process && mission->State() != MissionState::InUse) continue;
        mission->AddRate();
    }
}

// The amount is added in one step, so a message for 3 pieces adds 3. A mission that is not yet
// InUse does not get these pieces later.
void MissionMgr::CheckAddMissionCount(MissionType type, int count) {
    const auto* missions = CurList();
    if (!missions) return;
    for (const auto& mission : *missions)
        if (mission->refMission().MissionType == type && mission->State() == MissionState::InUse)
            mission->AddCount(count);
}

// The keys contain the current world id, so WorldMgr must already report the new world. On a first
// visit the defaults 101, 201, 301 and 0 are what gets saved. ResetMissionUI comes last so that
// the panel reads the new indexes.
void MissionMgr::RefreshWorld() {
    SetMissionPlace1Index(LocalSave::GetInt(GetKey(MISSION_PLACE_1_INDEX), PLACE_1_DEFAULT));
    SetMissionPlace2Index(LocalSave::GetInt(GetKey(MISSION_PLACE_2_INDEX), PLACE_2_DEFAULT));
    SetMissionPlace3Index(LocalSave::GetInt(GetKey(MISSION_PLACE_3_INDEX), PLACE_3_DEFAULT));
    SetFinishCount(LocalSave::GetIntInRange(GetKey(FINISH_COUNT), 0, 0, std::numeric_limits<int>::max()));
    Send::SendMsg(SendType::ResetMissionUI);
}

// The meaning of the value depends on the type: for Sell it is an amount, for the line, car and
// process types it is the TargetLine to match.
void MissionMgr::AddMissionRate(const AddMissionRateMsg& msg) {
    const MissionType type = msg.type;
    // Every type but the porter level names what it counts; without it nothing can be counted.
    if (!msg.value && type != MissionType::UpgradeWorker) {
        Log::Error("Message AddMissionRate (55): " + EnumName(type) + " without the value it counts");
        return;
    }
    switch (type) {
        case MissionType::UnlockLine:
        case MissionType::UpgradeLine:
        case MissionType::UpgradeCar:
        case MissionType::UnlockCar:
        case MissionType::Process:
            CheckAddMissionRate(type, *msg.value);
            break;
        case MissionType::UpgradeWorker:
            // Porter level missions are matched by a TargetLine of -1, so a row with another value
            // there would not count.
            CheckAddMissionRate(MissionType::UpgradeWorker, -1);
            break;
        case MissionType::Sell:
            CheckAddMissionCount(MissionType::Sell, *msg.value);
            break;
        default:
            // Not a mission type: nothing counts it.
            break;
    }
}

// The place index must move before GetPlaceMission looks up the next mission. A claim at place 1
// with index 101 stores 102, raises the finish count and fetches row 102 through argument 0. When
// the sequence has ended, next is null and is sent on as null, so receivers must allow for it.
void MissionMgr::ChangeMission(const ChangeMissionMsg& msg) {
    const int place = msg.place;
    switch (place) {
        case 1:
            SetMissionPlace1Index(m_missionPlace1Index + 1);
            break;
        case 2:
            SetMissionPlace2Index(m_missionPlace2Index + 1);
            break;
        case 3:
            SetMissionPlace3Index(m_missionPlace3Index + 1);
            break;
        default:
            break;
    }
    SetFinishCount(m_finishCount + 1);
    MissionInfo* next = GetPlaceMission(place - 1);
    if (next) next->SetToUse();
    Send::SendMsg(ChangeMissionRefreshMsg{place, next});
}

// Gives for example "Mission_2_FINISH_COUNT"; a mission's own keys have the row index after the
// world, as in "Mission_2_101_CUR_COUNT", so the two kinds stay apart.
std::string MissionMgr::GetKey(const std::string& key) const {
    return "Mission_" + std::to_string(WorldMgr::Instance().CurWorldID()) + "_" + key;
}

}  // namespace fry
