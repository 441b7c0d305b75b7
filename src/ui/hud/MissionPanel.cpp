// The HUD's mission panel.
#include "ui/hud/MissionPanel.h"

#include <string>

#include "economy/missions/MissionMgr.h"
#include "framework/assets/ObjectPool.h"
#include "framework/core/Send.h"
#include "framework/tools/Util.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/hud/HudLook.h"

namespace fry {

// Shows the world's missions as a row of pooled items, each wrapped in a MissionView, with an
// overall bar and a hint above them. RefreshList fills viewList on the first opening; after that,
// messages either redraw progress or swap the mission a view points to. The constructor looks the
// controls up once, and a missing root leaves them null. Places in messages count from 1, while
// viewList counts from 0.
MissionPanel::MissionPanel(GameObject* root) : itemGO(root) {
    if (!root) return;
    missionRoot = root->transform().Find("PlaceRoot");
    imgFill = Util::GetChildControl<UIImage>(root, "Rate/imgFill");
    txtRate = Util::GetChildControl<Text>(root, "Rate/txtRate");
    if (Transform* hint = root->transform().Find("FinishHint")) finishHint = &hint->gameObject();
}

void MissionPanel::OnPreOpen() {
    RefreshList();
    RefreshRate();
}

void MissionPanel::InitMsg() {
    // RefreshMissionUI redraws progress alone, while the other two messages replace missions and
    // so rebuild the views they touch.
    m_subscriptions.Add(SendType::RefreshMissionUI, this, &MissionPanel::RefreshMissionUI);
    m_subscriptions.Add(this, &MissionPanel::ChangeMissionRefresh);
    m_subscriptions.Add(SendType::ResetMissionUI, this, &MissionPanel::ResetMissionUI);
}

void MissionPanel::ClearMsg() {
    m_subscriptions.Clear();
}

void MissionPanel::RefreshList() {
    // An empty list means the items have not been made yet. Making them again on each opening
    // would draw more items from the pool and add more click listeners.
    if (viewList.empty()) {
        const MissionMgr& missions = MissionMgr::Instance();
        for (int index = 0; index < MissionMgr::PLACE_COUNT; ++index) {
            GameObject* item = ObjectPool::Instance().Get("UI", "MissionItem", missionRoot, false);
            if (!item) {
                Log::Error("MissionPanel: no MissionItem template; the mission places stay empty");
                // It is all places or none: dropping the views already made leaves the list empty,
                // so the next RefreshList tries again from place 1.
                viewList.clear();
                break;
            }
            // Each place has its own name, so scripts and the inspector can tell them apart.
            item->SetName("MissionItem_" + std::to_string(index + 1));
            // The place root's layout: the three items side by side, place 1 on the left.
            if (auto* rect = item->GetComponent<RectTransform>())
                rect->anchoredPosition = Vec2((static_cast<float>(index) - 1.f) * kPlaceSpacing, 0.f);
            viewList.push_back(std::make_unique<MissionView>(item, missions.GetPlaceMission(index)));
        }
    } else {
        // Refresh redraws progress only and keeps each view's mission; new missions arrive through
        // ChangeMissionRefresh and ResetMissionUI.
        for (const auto& view : viewList)
            view->Refresh();
    }
    RefreshFinishHint();
}

void MissionPanel::RefreshRate() {
    const MissionMgr& missions = MissionMgr::Instance();
    const int finished = missions.FinishCount();
    const int total = static_cast<int>(missions.GetMissionList().size());
    // A world without missions shows an empty bar rather than dividing by nothing.
    if (imgFill)
        imgFill->fillAmount = total > 0 ? static_cast<float>(finished) / static_cast<float>(total) : 0.f;
    // With 3 of 12 missions finished the label reads "3 / 12" and the bar stands at 0.25.
    HudLook::SetText(txtRate, std::to_string(finished) + " / " + std::to_string(total));
}

void MissionPanel::RefreshFinishHint() {
    HudLook::SetActive(finishHint, CheckAllFinish());
}

bool MissionPanel::CheckAllFinish() const {
    // A view without a mission has nothing left to claim, so one remaining mission, even a
    // finished but unclaimed one, keeps the hint hidden.
    for (const auto& view : viewList)
        if (view->info) return false;
    return true;
}

Vec3 MissionPanel::GetMissionPlace(int missionPlace) const {
    const int index = missionPlace - 1;
    // Place 0 gives index -1 and is turned away here, as is any place while the list is still
    // empty.
    if (index < 0 || index >= static_cast<int>(viewList.size()) || !viewList[index]->itemGO) return Vec3(0.f);
    return viewList[index]->itemGO->transform().Position();
}

const RectTransform* MissionPanel::GetMissionRect(int missionPlace) const {
    const int index = missionPlace - 1;
    if (index < 0 || index >= static_cast<int>(viewList.size()) || !viewList[index]->itemGO) return nullptr;
    return viewList[index]->itemGO->GetComponent<RectTransform>();
}

void MissionPanel::RefreshMissionUI() {
    RefreshList();
}

void MissionPanel::ChangeMissionRefresh(const ChangeMissionRefreshMsg& msg) {
    const int place = msg.place;
    MissionInfo* next = msg.mission;
    const int index = place - 1;
    if (index < 0 || index >= static_cast<int>(viewList.size())) {
        Log::Warning("MissionPanel: ChangeMissionRefresh for place " + std::to_string(place) +
                     ", which the panel does not have");
        return;
    }
    // The mission must be set before InitView, which reads it. A null mission is valid and hides
    // the item.
    viewList[index]->info = next;
    viewList[index]->InitView();
    RefreshRate();
    RefreshFinishHint();
}

void MissionPanel::ResetMissionUI() {
    const MissionMgr& missions = MissionMgr::Instance();
    for (size_t i = 0; i < viewList.size(); ++i) {
        // InitView hides an item without a mission but does not show one again, so items emptied
        // in the previous world are switched on first.
        HudLook::SetActive(viewList[i]->itemGO, true);
        viewList[i]->info = missions.GetPlaceMission(static_cast<int>(i));
        viewList[i]->InitView();
    }
    RefreshRate();
    RefreshFinishHint();
}

}  // namespace fry
