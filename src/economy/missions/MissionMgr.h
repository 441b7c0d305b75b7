// The missions of every world, the three mission places of the current world, progress routing and claims.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/missions/MissionInfo.h"
#include "framework/core/Messages.h"
#include "framework/core/Singleton.h"
#include "framework/core/Subscription.h"
#include "framework/refdata/OrderedMap.h"
#include "framework/refdata/RefEnums.h"

namespace fry {

class IMissionPlaceSource;

// Each place walks its own sequence: place p shows the row p·100 + 1, then p·100 + 2, ... Saved per current
// world under "Mission_<world>_MISSION_PLACE_<p>_INDEX" (int, p·100 + 1) and "Mission_<world>_FINISH_COUNT"
// (int, 0).
class MissionMgr : public Singleton<MissionMgr> {
public:
    static constexpr int PLACE_COUNT = 3;
    static constexpr const char* MISSION_PLACE_1_INDEX = "MISSION_PLACE_1_INDEX";
    static constexpr const char* MISSION_PLACE_2_INDEX = "MISSION_PLACE_2_INDEX";
    static constexpr const char* MISSION_PLACE_3_INDEX = "MISSION_PLACE_3_INDEX";
    static constexpr const char* FINISH_COUNT = "FINISH_COUNT";
    static constexpr int PLACE_1_DEFAULT = 101;
    static constexpr int PLACE_2_DEFAULT = 201;
    static constexpr int PLACE_3_DEFAULT = 301;

    MissionMgr() = default;

    // After CurrencyMgr.Init: reads the current world's places and claimed count (no write), builds every
    // world's missions, registers the handlers.
    void Init();
    // For each world of the world table, one mission per mission row, in table order.
    void InitDic();
    void InitMsg();
    void ClearMsg();
    void Clear();

    const OrderedMap<int32_t, std::vector<std::unique_ptr<MissionInfo>>>& InfoDic() const {
        return m_infoDic;
    }
    // The current world's missions in table order (the panel's total is their number).
    std::vector<MissionInfo*> GetMissionList() const;

    int MissionPlace1Index() const { return m_missionPlace1Index; }
    void SetMissionPlace1Index(int index);
    int MissionPlace2Index() const { return m_missionPlace2Index; }
    void SetMissionPlace2Index(int index);
    int MissionPlace3Index() const { return m_missionPlace3Index; }
    void SetMissionPlace3Index(int index);
    int FinishCount() const { return m_finishCount; }
    void SetFinishCount(int count);
    int GetFinishCount() const { return m_finishCount; }

    // Index 0, 1, 2 for places 1, 2, 3: the current world's mission now at that place, or null once the
    // place's sequence is exhausted.
    MissionInfo* GetPlaceMission(int index) const;

    // Every current-world mission of that type and target counts one (Process: only the shown ones).
    void CheckAddMissionRate(MissionType type, int floorIndex);
    // Every shown current-world mission of that type counts `count`, whatever its target.
    void CheckAddMissionCount(MissionType type, int count);

    // Message handlers.
    // RefreshWorld: the new world's places and claimed count are assigned (written), then ResetMissionUI.
    void RefreshWorld();
    // AddMissionRate: the missions of the type count the value (UpgradeWorker needs none).
    void AddMissionRate(const AddMissionRateMsg& msg);
    // ChangeMission: the place moves on, one more claimed, then ChangeMissionRefresh.
    void ChangeMission(const ChangeMissionMsg& msg);

    // "Mission_<current world id>_<key>"
    std::string GetKey(const std::string& key) const;

    // The HUD's mission places, for the flying coins of a claim; null until the HUD sets it.
    void SetMissionPlaceSource(const IMissionPlaceSource* source) { m_placeSource = source; }
    const IMissionPlaceSource* MissionPlaceSource() const { return m_placeSource; }

private:
    const std::vector<std::unique_ptr<MissionInfo>>* CurList() const;

    OrderedMap<int32_t, std::vector<std::unique_ptr<MissionInfo>>> m_infoDic;
    int m_missionPlace1Index = PLACE_1_DEFAULT;
    int m_missionPlace2Index = PLACE_2_DEFAULT;
    int m_missionPlace3Index = PLACE_3_DEFAULT;
    int m_finishCount = 0;
    const IMissionPlaceSource* m_placeSource = nullptr;
    Subscriptions m_subscriptions;
};

}  // namespace fry
