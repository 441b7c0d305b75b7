// The restaurant's waiter level panel.
#include "ui/panels/WaiterUI.h"

#include "economy/restaurant/RestaurantInfo.h"
#include "economy/worlds/WorldMgr.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"

namespace fry {

void WaiterUI::SetData(GameObject* item, RestaurantInfo* record) {
    info = record;
    if (!record) Log::Warning("WaiterUI: SetData was given no restaurant record; the panel shows nothing");
    BindLevelPanel(item);
}

void WaiterUI::RefreshVisibility() {
    SetVisible(WorldMgr::Instance().CheckRestaurantUnlock());
}

int WaiterUI::Level() const {
    return info->WaiterLevel();
}

bool WaiterUI::AtMax() const {
    return info->CheckMax();
}

double WaiterUI::Cost() const {
    return info->GetCost();
}

bool WaiterUI::Affordable() const {
    return info->CheckCanUpgrade();
}

void WaiterUI::Upgrade() {
    info->Upgrade();
}

void WaiterUI::Register(ComponentRegistry& registry) {
    registry.Register<WaiterUI>("WaiterUI");
}

}  // namespace fry
