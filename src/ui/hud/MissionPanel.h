// The HUD's mission panel: the current world's three mission places, the overall bar and the finish hint.
#pragma once

#include <memory>
#include <vector>

#include "economy/EconomyMessages.h"
#include "framework/core/Subscription.h"
#include "platform/core/Math.h"
#include "ui/hud/MissionView.h"

namespace fry {

class GameObject;
class RectTransform;
class Text;
class Transform;
class UIImage;

// A plain object of the HUD window, made on its child "Root/Mission". The three items are made at the
// first opening and reused for every world; place p (1 to 3) is view p - 1.
class MissionPanel {
public:
    // Canvas units between the centres of two neighbouring items under "PlaceRoot", left to right.
    static constexpr float kPlaceSpacing = 244.f;

    explicit MissionPanel(GameObject* root);

    GameObject* itemGO = nullptr;
    Transform* missionRoot = nullptr;  // "PlaceRoot"
    UIImage* imgFill = nullptr;        // "Rate/imgFill"
    Text* txtRate = nullptr;           // "Rate/txtRate"
    GameObject* finishHint = nullptr;  // "FinishHint"
    std::vector<std::unique_ptr<MissionView>> viewList;

    void OnPreOpen();
    void InitMsg();
    void ClearMsg();

    // The world position of the item of place missionPlace (1 to 3); the origin for another place.
    Vec3 GetMissionPlace(int missionPlace) const;
    Vec3 GetFirstMissionPoint() const { return GetMissionPlace(1); }
    // The item's rectangle of place missionPlace (1 to 3); none for another place.
    const RectTransform* GetMissionRect(int missionPlace) const;
    bool CheckAllFinish() const;

    // RefreshMissionUI: progress moved.
    void RefreshMissionUI();
    // ChangeMissionRefresh [int place, MissionInfo next or nothing]: a claimed place shows its next mission.
    void ChangeMissionRefresh(const ChangeMissionRefreshMsg& msg);
    // ResetMissionUI: a new world's missions in all three places.
    void ResetMissionUI();

    void RefreshList();
    // "finished / total" of the current world.
    void RefreshRate();

private:
    void RefreshFinishHint();

    Subscriptions m_subscriptions;
};

}  // namespace fry
