// One mission of one world: its progress, its state and its reward claim.
#pragma once

#include <memory>
#include <string>

#include "economy/missions/MissionState.h"
#include "framework/refdata/RefMission.h"

namespace fry {

// Saved under "Mission_<world>_<row index>_CUR_COUNT" (int; 1 for the level missions, whose levels start at
// 1, else 0) and "Mission_<world>_<row index>_MISSION_STATE" (state name, "CanUse"); every setter writes.
class MissionInfo {
public:
    static constexpr const char* CUR_COUNT = "CUR_COUNT";
    // A saved count is read into [0, kMaxCount]: far past any target, and far enough from the int limit that
    // counting on never overflows.
    static constexpr int kMaxCount = 1 << 30;
    static constexpr const char* MISSION_STATE = "MISSION_STATE";
    // Seconds of income a gold mission pays: place 1, then places 2 and 3.
    static constexpr double GOLD_GAIN_TIME_1 = 30.0;
    static constexpr double GOLD_GAIN_TIME_2 = 60.0;
    static constexpr double DIAMOND_GAIN = 5.0;
    static constexpr int GOLD_FLY_COUNT = 20;
    static constexpr int DIAMOND_FLY_COUNT = 5;

    // Reads progress and state; the first mission of a place that is still CanUse becomes InUse (written).
    // A missing row is logged and an empty mission kept.
    MissionInfo(int worldIndex, std::shared_ptr<const RefMission> refMission);

    const RefMission& refMission() const { return *m_refMission; }

    int CurCount() const { return m_curCount; }
    void SetCurCount(int count);
    MissionState State() const { return m_state; }
    void SetState(MissionState state);

    // UpgradeLine, UpgradeWorker and UpgradeCar: the missions that count a level.
    bool CheckDefaultCount() const;
    bool CheckArriveTarget() const;
    // One more (or count more); Finish once the target is reached; RefreshMissionUI goes out.
    void AddRate();
    void AddCount(int count);
    void Finish();
    void SetToUse();
    // The claim of a finished mission: the reward, its flying coins (ShowFlyCoin), then ChangeMission.
    void GetGain();

    // "Mission_<world>_<row index>_<key>"
    std::string GetKey(const std::string& key) const;

    int worldIndex;
    // Index div 100: the place (1 to 3) whose sequence this mission belongs to.
    int missionPlace = 0;

private:
    std::shared_ptr<const RefMission> m_refMission;
    int m_curCount = 0;
    MissionState m_state = MissionState::CanUse;
};

}  // namespace fry
