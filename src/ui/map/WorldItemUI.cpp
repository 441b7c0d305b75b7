// A world entry of the map.
#include "ui/map/WorldItemUI.h"

#include "economy/worlds/WorldInfo.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/tools/ColorMgr.h"
#include "framework/tools/ToolMgr.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/common/WindowParts.h"
#include "ui/hud/LoadingWindow.h"
#include "ui/panels/PanelLook.h"

namespace fry {

// Ties one map entry's buttons to its world record. The constructor finds the controls and adds
// click handlers that capture this, so the object must stay at its address while the buttons can
// be clicked. Refresh then turns the record's state, price and affordability into what the entry
// shows, and the handlers test the record again before they act.
WorldItemUI::WorldItemUI(GameObject* item, WorldInfo* world) : itemGO(item), info(world) {
    const WindowParts parts("WorldItemUI", item);
    btnChange = parts.Need<Button>("location", "button");
    btnBuy = parts.Need<Button>("btn", "button");
    imgBuy = parts.Need<UIImage>("btn", "image");
    shaBuy = parts.Need<Shadow>("btn", "shadow");
    txtCost = parts.Need<Text>("btn/Text", "label");
    otlChange = parts.Need<Outline>("location", "outline");
    if (btnBuy) btnBuy->onClick.AddListener([this] { OnBuyClick(); });
    if (btnChange) btnChange->onClick.AddListener([this] { OnChangeClick(); });
}

int WorldItemUI::Key() const {
    // Without a record the key is 0, which no map entry uses, since their keys start at 1.
    return info ? info->refWorld().Index : 0;
}

void WorldItemUI::Refresh() {
    if (!info) return;
    const UnlockState state = info->State();
    // The two buttons exclude each other, and a locked world shows neither. The price label sits
    // under the buy button and the outline on the travel button, so each disappears with its
    // button.
    if (btnBuy) btnBuy->gameObject().SetActive(state == UnlockState::WaitUnlock);
    if (btnChange) btnChange->gameObject().SetActive(state == UnlockState::Unlock);
    PanelLook::PaintAffordable(imgBuy, shaBuy, info->CheckCanBuy(), ColorMgr::WORLD_UI_IMG_ENABLE,
                               ColorMgr::WORLD_UI_SHA_ENABLE);
    if (otlChange) {
        const bool current = Key() == WorldMgr::Instance().CurWorldID();
        otlChange->effectColor =
            ToolMgr::Instance().HexToColor(current ? ColorMgr::OUTLINE_ENABLE : ColorMgr::OUTLINE_DISABLE);
    }
    if (txtCost) txtCost->text = ToolMgr::Instance().ACNum(info->GetCost(), false, 3);
}

void WorldItemUI::OnBuyClick() {
    // Affordability is asked again at the tap, because the colours only reflect the gold at the
    // last Refresh.
    if (info && info->CheckCanBuy()) info->Unlock();
}

void WorldItemUI::OnChangeClick() {
    // A tap on the world already being played ends here, so no curtain opens for a journey to the
    // same place.
    if (!info || Key() == WorldMgr::Instance().CurWorldID()) return;
    // The curtain opens and the world changes under it; the map closes itself on the change.
    LoadingWindow::OpenWindow(Key());
}

}  // namespace fry
