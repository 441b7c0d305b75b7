// The factory's lock panel.
#include "ui/panels/FactoryLockUI.h"

#include "economy/factory/FactoryInfo.h"
#include "economy/factory/IFirstRunGuide.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/Send.h"
#include "framework/tools/ColorMgr.h"
#include "platform/scene/ComponentFields.h"
#include "platform/ui/Button.h"
#include "simulation/views/WorldViewMgr.h"
#include "ui/panels/PanelLook.h"

namespace fry {

// Moves, prices and colours the one lock panel according to how far the factory has been unlocked.
// While the start level is 0 it offers the start machine; after that it offers the record's next
// floor until the maximum count is reached. TryUnlock walks through the same stages on a tap,
// reading the record afresh instead of relying on what was last drawn.
void FactoryLockUI::Refresh() {
    if (!info || !IsBound()) return;
    const int unlocked = info->GetUnlockCount();
    SetVisible(unlocked < FactoryInfo::MAX_FLOOR_COUNT);
    if (unlocked >= FactoryInfo::MAX_FLOOR_COUNT) return;
    const WorldLayout& layout = WorldViewMgr::Instance().Layout();
    if (info->StartLevel() == 0) {
        PlaceAt(layout.startLockPanel);
        ShowCost(true, 0.0);
        PanelLook::Paint(imgUnlock, shaUnlock, ColorMgr::FLOOR_UNLOCK_IMG_ENABLE,
                         ColorMgr::FLOOR_UNLOCK_SHA_ENABLE);
        return;
    }
    const FloorInfo* next = info->GetNextFloor();
    if (!next) {
        // A world whose table lists fewer than four floors has nothing more to sell.
        SetVisible(false);
        return;
    }
    // The panel moves one floorStep down the z axis per unlocked floor: with two unlocked, it
    // stands two steps below floorLockPanel.
    PlaceAt(layout.floorLockPanel - Vec3(0.f, 0.f, layout.floorStep * static_cast<float>(unlocked)));
    ShowCost(false, next->GetUnlockCost());
    PanelLook::PaintAffordable(imgUnlock, shaUnlock, info->CheckCanBuy(), ColorMgr::FLOOR_UNLOCK_IMG_ENABLE,
                               ColorMgr::FLOOR_UNLOCK_SHA_ENABLE);
}

void FactoryLockUI::TryUnlock() {
    if (!info) return;
    if (info->StartLevel() == 0) {
        info->UnlockStart();
        const IFirstRunGuide* guide = WorldMgr::Instance().Guide();
        // The guide moves on only from its step 0 and only while it is running, so unlocking the
        // start machine at another time does not skip a step.
        if (guide && guide->IsGuide() && guide->GuideNum() == 0) Send::SendMsg(SendType::NextGuide);
        return;
    }
    if (!info->CheckCanBuy()) return;
    // CheckCanBuy covers the price, but the next floor is still tested for null, as the record may
    // have none left.
    if (FloorInfo* next = info->GetNextFloor()) next->Unlock();
}

Transform* FactoryLockUI::GetLockUIBtnPoint() const {
    // Callers must accept null, which they get when the button was not found or the bound object
    // is gone.
    return btnUnlock && IsBound() ? &btnUnlock->transform() : nullptr;
}

void FactoryLockUI::Register(ComponentRegistry& registry) {
    registry.Register<FactoryLockUI>(kName);
}

}  // namespace fry
