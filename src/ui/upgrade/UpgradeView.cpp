// An upgrade card's display, paid upgrade and advertisement upgrade.
#include "ui/upgrade/UpgradeView.h"

#include <string>

#include "economy/EconomyMessages.h"
#include "economy/factory/IFirstRunGuide.h"
#include "economy/upgrades/UpgradeInfo.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/assets/LocalAssetMgr.h"
#include "framework/core/EnumName.h"
#include "framework/core/Send.h"
#include "framework/tools/ColorMgr.h"
#include "framework/tools/NumberFormat.h"
#include "framework/window/WindowMgr.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "sdk/AdManager.h"
#include "ui/common/WindowParts.h"
#include "ui/panels/PanelLook.h"
#include "ui/upgrade/UpgradeWindow.h"

namespace fry {

// Fills one upgrade card from its UpgradeInfo and handles its two buttons, one for a paid level
// and one for a level earned by an advertisement. The constructor finds the children, draws the
// card through Init and then listens for clicks. TryUpgrade either opens a tip or upgrades and
// redraws, and may then show the advertisement button, whose click leads through OnADClick to
// SuccessAD. Both kinds of upgrade redraw through Refresh, which reads level and cost from info
// each time.
UpgradeView::UpgradeView(GameObject* item, UpgradeInfo* upgradeInfo) : itemGO(item), info(upgradeInfo) {
    const WindowParts parts("UpgradeView", item);
    imgIcon = parts.Need<UIImage>("icon_BG/icon", "image");
    txtTitle = parts.Need<Text>("txtTitle", "label");
    txtDesc = parts.Need<Text>("txtDesc", "label");
    btnUpgrade = parts.Need<Button>("btnUpgrade", "button");
    btnAD = parts.Need<Button>("btnAD", "button");
    txtCost = parts.Need<Text>("btnUpgrade/txtCost", "label");
    txtLevel = parts.Need<Text>("Rate/txtLevel", "label");
    imgFill = parts.Need<UIImage>("Rate/imgFill", "image");
    txtValue = parts.Need<Text>("txtValue", "label");
    imgValue = parts.Need<UIImage>("txtValue/imgValue", "image");
    imgUpgrade = parts.Need<UIImage>("btnUpgrade", "image");
    shaUpgrade = parts.Need<Shadow>("btnUpgrade", "shadow");
    if (Transform* icon = item ? item->transform().Find("btnUpgrade/Icon") : nullptr)
        costIcon = &icon->gameObject();
    // The price's place beside the coin; without the coin ("Free", "Max") it is centred.
    if (const auto* rect = txtCost ? txtCost->gameObject().GetComponent<RectTransform>() : nullptr)
        m_costX = rect->anchoredPosition.x;
    // Comes after m_costX is read, because the Refresh inside it may move the label to the middle.
    Init();
    if (btnUpgrade) btnUpgrade->onClick.AddListener([this] { TryUpgrade(); });
    if (btnAD) btnAD->onClick.AddListener([this] { OnADClick(); });
}

void UpgradeView::Init() {
    if (info) {
        const RefUpgrade& row = info->refUpgrade();
        if (txtTitle) txtTitle->text = std::string(EnumName(row.UpgradeType));
        if (txtDesc) txtDesc->text = row.Desc;
        // A missing icon (logged by the loader) leaves the template's picture.
        if (const SpritePtr icon = LocalAssetMgr::Instance().Load_UISprite("UI", row.Icon)) {
            if (imgIcon) imgIcon->SetSprite(icon);
            if (imgValue) imgValue->SetSprite(icon);
        }
    }
    // The button starts hidden; TryUpgrade is what shows it.
    EnableAD(false);
    Refresh();
}

// Reads info without a null check, so callers test info first, as Refresh, TryUpgrade and
// SuccessAD do.
bool UpgradeView::AtMax() const {
    return info->Level() >= info->refUpgrade().MaxLv;
}

void UpgradeView::Refresh() {
    if (!info) return;
    const int level = info->Level();
    // Also the divisor of the fill bar below: level 5 of 20 fills 0.25.
    const int maxLevel = info->refUpgrade().MaxLv;
    if (!AtMax()) {
        if (txtLevel) txtLevel->text = kLevelText + std::to_string(level);
        const double cost = info->GetCost();
        if (txtCost) txtCost->text = cost == 0.0 ? std::string(kFreeText) : PanelLook::Money(cost);
        ShowCostIcon(cost != 0.0);
        PanelLook::PaintAffordable(imgUpgrade, shaUpgrade, info->CheckCanUpgrade(),
                                   ColorMgr::UPGRADE_IMG_ENABLE, ColorMgr::UPGRADE_SHA_ENABLE);
    } else {
        if (txtLevel) txtLevel->text = kLevelMaxText;
        if (txtCost) txtCost->text = kMaxCostText;
        ShowCostIcon(false);
        // Painted directly, so a card at its top level is grey whatever CheckCanUpgrade would
        // answer.
        PanelLook::Paint(imgUpgrade, shaUpgrade, ColorMgr::IMG_DISABLE, ColorMgr::SHA_DISABLE);
        // No level is left to give for an advertisement.
        EnableAD(false);
    }
    // A row without levels reads as full rather than dividing by zero.
    if (imgFill)
        imgFill->fillAmount = maxLevel > 0 ? static_cast<float>(level) / static_cast<float>(maxLevel) : 1.f;
    if (txtValue) txtValue->text = NumberFormat::Shortest(info->GetValue());
}

void UpgradeView::ShowCostIcon(bool show) {
    if (!costIcon) return;
    costIcon->SetActive(show);
    if (auto* rect = txtCost ? txtCost->gameObject().GetComponent<RectTransform>() : nullptr)
        rect->anchoredPosition.x = show ? m_costX : 0.f;
}

void UpgradeView::EnableAD(bool enable) {
    if (btnAD) btnAD->gameObject().SetActive(enable);
}

void UpgradeView::Tip(MsgType type) {
    WindowMgr::Instance().OpenWindow("MsgTipWindow");
    Send::SendMsg(SetMsgMsg{type});
}

void UpgradeView::TryUpgrade() {
    if (!info) return;
    // Tested before the money, so a card at its top level reports LevelMax even when the balance
    // is low.
    if (AtMax()) {
        Tip(MsgType::LevelMax);
        return;
    }
    if (!info->CheckCanUpgrade()) {
        Tip(MsgType::NoMoney);
        return;
    }
    // False marks the paid level; SuccessAD passes true for the one earned by an advertisement.
    info->Upgrade(false);
    // The gold change refreshed the tab before the level went up, so this card shows its new level now.
    Refresh();
    // An advertisement is offered only when another level exists and cannot be bought now. If the
    // next level is still affordable, the player can simply click again.
    if (info->CheckCanUpgrade() || AtMax()) return;
    const UpgradeWindow* window = UpgradeWindow::Instance();
    const IFirstRunGuide* guide = WorldMgr::Instance().Guide();
    // A world without a guide counts as one whose guide is not running.
    const bool guideRunning = guide && guide->IsGuide();
    // Without an open window to ask for canAD there is no offer, and Hire cards never get one
    // here.
    if (window && window->canAD && !guideRunning && info->refUpgrade().UpgradeType != UpgradeType::Hire)
        EnableAD(true);
}

void UpgradeView::OnADClick() {
    AdManager* ads = AdManager::Instance();
    // No manager and no loaded advertisement end the same way, in the NoAD tip.
    if (ads && ads->IsRewardADReady()) {
        // The callback holds this card, so the card must still exist when the advertisement
        // reports success.
        ads->ShowRewardAD(kAdName, [this] { SuccessAD(); });
        return;
    }
    Tip(MsgType::NoAD);
}

void UpgradeView::SuccessAD() {
    EnableAD(false);
    // The cap is checked again, as the level may have changed since the button was shown. At the
    // cap no level is given, but the message below is still sent.
    if (info && !AtMax()) info->Upgrade(true);
    // A free level changes no balance, so nothing else refreshes the card.
    Refresh();
    Send::SendMsg(SendType::DisableUpgradeAD);
}

}  // namespace fry
