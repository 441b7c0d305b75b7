// The truck window's display, upgrade and pop tweens.
#include "ui/truck/TruckWindow.h"

#include <string>

#include "economy/EconomyMessages.h"
#include "economy/transport/TruckInfo.h"
#include "framework/core/Send.h"
#include "framework/tools/ColorMgr.h"
#include "framework/tools/ToolMgr.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/common/WindowParts.h"
#include "ui/panels/PanelLook.h"

namespace fry {

// Shows one truck and levels it up, with a pop on opening and closing and a press tween on the
// upgrade button. InitCtrl finds the children, InitMsg subscribes to SetTruck and hooks the
// buttons, and ClearMsg unhooks them. While curTruck is null, Refresh and an upgrade click do
// nothing. Once SetTruck has delivered a record, Refresh redraws the window from it, and a click
// upgrades the record and calls Refresh again.
void TruckWindow::InitCtrl() {
    const WindowParts parts(kClassName.data(), &gameObject());
    root = parts.NeedChild("Root");
    txtDesc = parts.Need<Text>("Root/BG/Desc/txtDesc", "label");
    txtName = parts.Need<Text>("Root/BG/Desc/txtName", "label");
    txtLevel = parts.Need<Text>("Root/BG/Desc/txtLevel", "label");
    btnUpgrade = parts.Need<Button>("Root/BG/btnBuy", "button");
    btnClose = parts.Need<Button>("Root/BG/btnClose", "button");
    modelRoot = parts.NeedChild("Root/BG/ModelRoot");
    imgUpgrade = parts.Need<UIImage>("Root/BG/btnBuy", "image");
    shaUpgrade = parts.Need<Shadow>("Root/BG/btnBuy", "shadow");
    txtCost = parts.Need<Text>("Root/BG/btnBuy/txtCost", "label");
    if (Transform* icon = transform().Find("Root/BG/btnBuy/Icon")) costIcon = &icon->gameObject();
    // Read here, before a Refresh can move the label to 0 for a truck at its top level.
    if (const auto* rect = txtCost ? txtCost->gameObject().GetComponent<RectTransform>() : nullptr)
        m_costX = rect->anchoredPosition.x;
}

void TruckWindow::OnOpen() {
    if (root) m_pop.PopIn(*root, gameObject());
}

void TruckWindow::InitMsg() {
    subscriptions.Add(this, &TruckWindow::SetTruck);
    // The returned ids are kept so that ClearMsg can remove exactly these listeners.
    if (btnUpgrade) m_upgradeListener = btnUpgrade->onClick.AddListener([this] { OnUpgradeClick(); });
    if (btnClose) m_closeListener = btnClose->onClick.AddListener([this] { OnCloseClick(); });
}

void TruckWindow::ClearMsg() {
    if (btnUpgrade) btnUpgrade->onClick.RemoveListener(m_upgradeListener);
    if (btnClose) btnClose->onClick.RemoveListener(m_closeListener);
    m_upgradeListener = m_closeListener = 0;
}

void TruckWindow::SetTruck(const SetTruckMsg& msg) {
    // A null truck replaces the old one too: the texts stay, since Refresh returns early, but
    // upgrade clicks then do nothing.
    curTruck = msg.truck;
    if (!curTruck)
        Log::Warning("TruckWindow: SetTruck came without a truck; the window keeps what it showed");
    Refresh();
}

void TruckWindow::Refresh() {
    if (!curTruck) return;
    const TruckInfo& truck = *curTruck;
    const int level = truck.Level();
    const bool belowMax = level < truck.maxLevel;
    ToolMgr& tools = ToolMgr::Instance();
    if (txtLevel) txtLevel->text = belowMax ? kLevelText + std::to_string(level) : kLevelMaxText;
    if (txtDesc) txtDesc->text = kCapacityText + std::to_string(truck.maxCapacity());
    // The index counts from 0 and the name from 1, so index 0 is shown as number 1.
    if (txtName) txtName->text = kNameText + std::to_string(truck.truckIndex() + 1);
    if (txtCost) txtCost->text = belowMax ? tools.ACNum(truck.GetUpgradeCost(), false, 3) : kMaxCostText;
    if (costIcon) {
        // "--" takes the middle of the button.
        costIcon->SetActive(belowMax);
        // The place is set in both cases, so going from a truck at its top level to one below it
        // puts the price back beside the icon.
        if (auto* rect = txtCost ? txtCost->gameObject().GetComponent<RectTransform>() : nullptr)
            rect->anchoredPosition.x = belowMax ? m_costX : 0.f;
    }
    PanelLook::PaintAffordable(imgUpgrade, shaUpgrade, truck.CheckCanUpgrade(), ColorMgr::UPGRADE_IMG_ENABLE,
                               ColorMgr::UPGRADE_SHA_ENABLE);
    // Child i stands for level i + 1: at level 3 child 2 is active and its siblings are not. A
    // level above the child count shows no model.
    if (modelRoot)
        for (int i = 0; i < modelRoot->ChildCount(); ++i)
            modelRoot->GetChild(i)->gameObject().SetActive(level == i + 1);
}

void TruckWindow::OnUpgradeClick() {
    if (!curTruck || !curTruck->CheckCanUpgrade()) return;
    // The tween is decoration: without a tween system or a button the upgrade below still happens.
    if (Tweens* tweens = Engine::CurrentTweens(); tweens && btnUpgrade) {
        Transform& button = btnUpgrade->transform();
        // A press that comes while the last one still plays starts again from full size.
        tweens->KillAll(&button);
        button.SetLocalScale(Vec3(1.f));
        // The way back starts when the way down completes, so a whole press takes 0.1 + 0.1 = 0.2.
        tweens->Scale(button, Vec3(kPressScale), kPressTime)
            .SetUpdate(true)
            .SetLink(gameObject())
            .OnComplete([tweens, &button, this] {
                tweens->Scale(button, Vec3(1.f), kPressTime).SetUpdate(true).SetLink(gameObject());
            });
    }
    // Not held back until the press has played, so the new level shows at once.
    curTruck->Upgrade();
    Refresh();
}

void TruckWindow::OnCloseClick() {
    // Without a root there is nothing to animate, and so no callback to close from.
    if (!root) {
        CloseWindow();
        return;
    }
    m_pop.PopOut(*root, gameObject(), [this] { CloseWindow(); });
}

}  // namespace fry
