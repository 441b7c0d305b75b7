// The level panels' refresh and tap.
#include "ui/panels/LevelPanel.h"

#include <string>

#include "framework/tools/ColorMgr.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/panels/PanelLook.h"

namespace fry {

// Fills a level panel from its record and turns taps into upgrades. Binding drops the old child
// pointers, finds the new ones, draws once and only then listens. Refresh and TryUpgrade reach the
// record through the virtual calls, so a concrete panel supplies the data while the drawing stays
// here. A missing child is skipped wherever it would be used.
void LevelPanel::BindChildren(GameObject* item) {
    btnUpgrade = nullptr;
    txtLevel = txtCost = nullptr;
    arrow = costIcon = nullptr;
    imgUpgrade = nullptr;
    shaUpgrade = nullptr;
    upgradeFX = nullptr;
    if (!BindObject(item)) return;
    btnUpgrade = Need<Button>("Image", "button");
    txtLevel = Need<Text>("Image/txtLevel", "label");
    txtCost = Need<Text>("Image/btnUpgrade/txtCost", "label");
    arrow = NeedObject("Image/Arrow");
    imgUpgrade = Need<UIImage>("Image/btnUpgrade", "image");
    shaUpgrade = Need<Shadow>("Image/btnUpgrade", "shadow");
    if (Transform* icon = item->transform().Find("Image/btnUpgrade/Icon")) costIcon = &icon->gameObject();
    upgradeFX = FindEffect();
    if (!upgradeFX) Log::Warning(std::string(PanelName()) + ": " + item->Name() + " has no level-up effect");
    // The label's place has to be kept before Refresh, which moves the label to x 0 when the level
    // is at its maximum.
    KeepCostPlace(txtCost);
    Refresh();
    Listen(btnUpgrade, [this] { TryUpgrade(); });
}

void LevelPanel::Refresh() {
    // The record is checked first because the calls below read it without testing for null.
    if (!HasRecord() || !IsBound()) return;
    RefreshVisibility();
    // The maximum returns early, so Cost and Affordable are not asked for a level that has no
    // successor.
    if (AtMax()) {
        if (txtLevel) txtLevel->text = kMaxLevelText;
        if (txtCost) txtCost->text = kMaxCostText;
        if (arrow) arrow->SetActive(false);
        ShowCostIcon(costIcon, txtCost, false);
        PanelLook::Paint(imgUpgrade, shaUpgrade, ColorMgr::FLOOR_UPGRADE_IMG_ENABLE,
                         ColorMgr::FLOOR_UPGRADE_SHA_ENABLE);
        return;
    }
    // One answer serves both the arrow and the colours, so they cannot disagree within a refresh.
    const bool affordable = Affordable();
    if (txtLevel) txtLevel->text = "Lv " + std::to_string(Level());
    if (txtCost) txtCost->text = PanelLook::Money(Cost());
    if (arrow) arrow->SetActive(affordable);
    ShowCostIcon(costIcon, txtCost, true);
    PanelLook::PaintAffordable(imgUpgrade, shaUpgrade, affordable, ColorMgr::FLOOR_UPGRADE_IMG_ENABLE,
                               ColorMgr::FLOOR_UPGRADE_SHA_ENABLE);
}

void LevelPanel::TryUpgrade() {
    // AtMax is not consulted here, so refusing a tap at the top level rests on the test behind
    // MayUpgrade.
    if (!HasRecord() || !MayUpgrade()) return;
    Upgrade();
    // The binding is checked again after Upgrade, because the effect belongs to the scene object
    // and may be played only while that object lives.
    if (upgradeFX && IsBound()) upgradeFX->Play();
}

ParticleSystem* LevelPanel::FindEffect() const {
    return itemGO ? itemGO->GetComponentInChildren<ParticleSystem>(true) : nullptr;
}

}  // namespace fry
