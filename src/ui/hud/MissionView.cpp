// One mission place of the mission panel.
#include "ui/hud/MissionView.h"

#include <string>

#include "economy/factory/IFirstRunGuide.h"
#include "economy/missions/MissionInfo.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/Send.h"
#include "framework/refdata/RefEnums.h"
#include "framework/tools/Util.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/hud/HudLook.h"

namespace fry {

// Binds one pooled item to one mission. The constructor finds the controls, draws the view and
// adds the click listener; afterwards the panel changes info and calls InitView for a new mission,
// or calls Refresh when only progress moved. The listener reads info at click time, so it serves
// whichever mission the view then holds.
MissionView::MissionView(GameObject* item, MissionInfo* mission) : itemGO(item), info(mission) {
    btnGet = item ? item->GetComponent<Button>() : nullptr;
    imgReward = Util::GetChildControl<UIImage>(item, "imgIcon");
    txtDesc = Util::GetChildControl<Text>(item, "txtDesc");
    imgFill = Util::GetChildControl<UIImage>(item, "Rate/imgFill");
    txtRate = Util::GetChildControl<Text>(item, "Rate/txtRate");
    if (item)
        if (Transform* yes = item->transform().Find("Yes")) finish = &yes->gameObject();
    InitView();
    if (btnGet) btnGet->onClick.AddListener([this] { OnGetClick(); });
}

void MissionView::InitView() {
    if (!info) {
        HudLook::SetActive(itemGO, false);
        return;
    }
    const RefMission& ref = info->refMission();
    // Any currency other than gold gets the diamond icon.
    Util::SetSprite(imgReward,
                    ref.CurrencyType != CurrencyType::Gold ? HudLook::kDiamondIcon : HudLook::kGoldIcon,
                    HudLook::kAtlas, false);
    HudLook::SetText(txtDesc, ref.Desc);
    Refresh();
}

void MissionView::Refresh() {
    if (!info) return;
    const int cur = info->CurCount();
    const int target = info->refMission().TargetNum;
    const bool done = cur >= target;
    HudLook::SetActive(finish, done);
    if (!done) {
        // Reached only while cur is below target, so a count of 0 with a target of 0 takes the
        // finished branch and is not divided. 3 of 4 gives 0.75.
        if (imgFill) imgFill->fillAmount = static_cast<float>(cur) / static_cast<float>(target);
        HudLook::SetText(txtRate, std::to_string(cur) + "/" + std::to_string(target));
    } else {
        if (imgFill) imgFill->fillAmount = 1.f;
        HudLook::SetText(txtRate, kFinishText);
    }
}

void MissionView::OnGetClick() {
    // The item can be clicked before its mission is finished, so the count is checked again here.
    if (!info || info->CurCount() < info->refMission().TargetNum) return;
    // The claim sends ChangeMissionRefresh, which gives this view its next mission before it returns.
    info->GetGain();
    // From here on info may be the next mission or null, so the guide check does not touch it.
    const IFirstRunGuide* guide = WorldMgr::Instance().Guide();
    if (guide && guide->IsGuide() && guide->GuideNum() == 2) Send::SendMsg(SendType::NextGuide);
}

}  // namespace fry
