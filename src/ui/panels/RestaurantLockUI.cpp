// The restaurant's lock panel.
#include "ui/panels/RestaurantLockUI.h"

#include "economy/restaurant/RestaurantInfo.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/tools/ColorMgr.h"
#include "platform/ui/Text.h"
#include "simulation/views/WorldViewMgr.h"
#include "ui/panels/PanelLook.h"

namespace fry {

// Places, prices and colours the panel for the next seat of the restaurant, and sells that seat on
// a click.
void RestaurantLockUI::Refresh() {
    if (!info || !IsBound()) return;
    const int unlocked = info->GetUnlockCount();
    // Set before the returns below, so the panel is hidden once MAX_SEAT seats are unlocked. A
    // closed restaurant hides it too but does not return, so the rest still runs.
    SetVisible(unlocked <= RestaurantInfo::MAX_SEAT - 1 && WorldMgr::Instance().CheckRestaurantUnlock());
    if (unlocked > RestaurantInfo::MAX_SEAT - 1) return;
    const SeatInfo* next = info->GetNextFloor();
    if (!next) return;
    const int seat = next->seatIndex();
    const Vec3 place = m_seatPlace ? m_seatPlace(seat) : WorldViewMgr::Instance().GetNextSeatPos(seat);
    PlaceAt(place + Vec3(0.f, kRaise, 0.f));
    const double cost = next->GetCost();
    ShowCost(cost == 0.0, cost);
    PanelLook::PaintAffordable(imgUnlock, shaUnlock, info->CheckCanBuy(), ColorMgr::SEAT_UNLOCK_IMG_ENABLE,
                               ColorMgr::SEAT_UNLOCK_SHA_ENABLE);
}

void RestaurantLockUI::TryUnlock() {
    // Asked again at the click, because the colours show only what the last Refresh found.
    if (!info || !info->CheckCanBuy()) return;
    if (SeatInfo* next = info->GetNextFloor()) next->Unlock();
}

// Follows the same exact zero test as Refresh, but needs no bound panel.
std::string RestaurantLockUI::CostText(double cost) {
    return cost == 0.0 ? std::string(kFreeText) : PanelLook::Money(cost);
}

}  // namespace fry
