// The restaurant view: tables by unlock and the restaurant's panels.
#include "simulation/views/RestaurantView.h"

#include <string>

#include "economy/restaurant/RestaurantInfo.h"
#include "framework/assets/ObjectPool.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace fry {

namespace {
// Binds a restaurant's scene object to its RestaurantInfo and keeps one SeatView slot per table.
// SetData finds the roots, creates the unlocked tables, binds the two panels and hangs callbacks
// on the record. Later purchases arrive through unlockSeatAction, and panel updates through the
// two refresh callbacks. The callbacks capture this, so Clear has to run while the record still
// exists.
Transform* Child(GameObject* go, const char* path) {
    Transform* found = go ? go->transform().Find(path) : nullptr;
    if (go && !found) Log::Error(std::string("RestaurantView: the restaurant has no child ") + path);
    return found;
}
}  // namespace

void RestaurantView::InitView() {
    BuildingPanels& panels = BuildingPanels::Instance();
    lockUI = panels.MakeRestaurantLockUI();
    waiterUI = panels.MakeWaiterUI();
}

void RestaurantView::SetData(GameObject* instance, RestaurantInfo* restaurantInfo) {
    // lockUI stands for both panels, which are made once and reused by later bindings.
    if (!lockUI) InitView();
    itemGO = instance;
    info = restaurantInfo;
    seatRoot = Child(instance, "SeatRoot");
    seatPointRoot = Child(instance, "SeatPointRoot");
    waiterRoot = Child(instance, "WaiterRoot");
    midPoint = Child(instance, "MidPoint");
    const auto& seats = info->InfoList();
    // Slot k belongs to record k, so locked tables leave unbound gaps in viewList.
    for (size_t k = 0; k < seats.size() && k < viewList.size(); ++k)
        if (seats[k]->CurState() == UnlockState::Unlock) CreateSeat(static_cast<int>(k));
    Transform* lockPanel = Child(instance, "Upgrade_UI");
    Transform* waiterPanel = Child(instance, "WaiterUI");
    lockUI->SetData(lockPanel ? &lockPanel->gameObject() : nullptr, info);
    waiterUI->SetData(waiterPanel ? &waiterPanel->gameObject() : nullptr, info);
    info->refreshAction = [this] { RefreshUI(); };
    info->unlockSeatAction = [this](int index) { UnlockSeat(index); };
    info->refreshUIAction = [this] { RefreshPeopleUI(); };
}

void RestaurantView::Clear() {
    // Each bound table goes back to the pool with its food before the roots are forgotten.
    for (int k = kSeatCount - 1; k >= 0; --k)
        viewList[static_cast<size_t>(k)].Clear();
    if (info) {
        info->refreshAction = nullptr;
        info->unlockSeatAction = nullptr;
        info->refreshUIAction = nullptr;
    }
    if (lockUI) lockUI->Clear();
    if (waiterUI) waiterUI->Clear();
    itemGO = nullptr;
    info = nullptr;
    seatRoot = seatPointRoot = waiterRoot = midPoint = nullptr;
}

void RestaurantView::CreateSeat(int index) {
    if (!info || index < 0 || index >= kSeatCount || index >= static_cast<int>(info->InfoList().size()))
        return;
    ObjectPool& pool = ObjectPool::Instance();
    // Taken under the pool's own transform first, then moved below seatRoot.
    GameObject* seat = pool.Get("Item", "seat", pool.PoolTrans(), false);
    if (!seat) return;
    seat->transform().SetParent(seatRoot, false);
    // The marker's world position is applied after the parent is set, because changing the parent
    // later could shift the table. Without a marker the table stays where the parenting put it.
    if (seatPointRoot && index < seatPointRoot->ChildCount())
        seat->transform().SetPosition(seatPointRoot->GetChild(index)->Position());
    viewList[static_cast<size_t>(index)].SetData(seat, info->InfoList()[static_cast<size_t>(index)].get());
}

void RestaurantView::UnlockSeat(int index) {
    // The slot remains unbound if the pool gives no table, and then no smoke appears either.
    CreateSeat(index);
    // A table bought now arrives in a puff of smoke (those restored with the world simply stand there).
    if (SeatView* seat = GetSeat(index); seat && seat->IsBound()) {
        ObjectPool& pool = ObjectPool::Instance();
        if (GameObject* smoke = pool.Get("Particle", "CreateSmoke", pool.PoolTrans(), false))
            smoke->transform().SetPosition(seat->itemGO->transform().Position());
    }
    RefreshUI();
}

void RestaurantView::RefreshUI() {
    if (lockUI) lockUI->Refresh();
    if (waiterUI) waiterUI->Refresh();
}

// Leaves the lock panel alone, unlike RefreshUI.
void RestaurantView::RefreshPeopleUI() {
    if (waiterUI) waiterUI->Refresh();
}

// A slot is returned even for a table still locked, so callers must also test IsBound. Null means
// only that the index is outside 0 to 11.
SeatView* RestaurantView::GetSeat(int index) {
    return index >= 0 && index < kSeatCount ? &viewList[static_cast<size_t>(index)] : nullptr;
}

// Reads the markers, not the tables, so it also answers for tables still locked. A missing marker
// gives the zero vector, which looks the same as a marker at the origin.
Vec3 RestaurantView::GetNextSeatPos(int index) const {
    if (!seatPointRoot || index < 0 || index >= seatPointRoot->ChildCount()) return Vec3(0.f);
    return seatPointRoot->GetChild(index)->Position();
}

}  // namespace fry
