// The restaurant's waiter level panel.
#include "ui/panels/WaiterUI.h"

#include "economy/restaurant/RestaurantInfo.h"
#include "economy/worlds/WorldMgr.h"

namespace fry {

// Sets up the shared level panel for the waiter by handing it RestaurantInfo's level, cap, cost,
// affordability and upgrade functions, plus a visibility test.
WaiterUI::WaiterUI()
    : LevelPanelFor("restaurant", {.level = &RestaurantInfo::WaiterLevel,
                                   .atMax = &RestaurantInfo::CheckMax,
                                   .cost = &RestaurantInfo::GetCost,
                                   .affordable = &RestaurantInfo::CheckCanUpgrade,
                                   .upgrade = &RestaurantInfo::Upgrade,
                                   .visible = [](const RestaurantInfo&) {
                                       // The record passed in is not used: the answer comes from
                                       // WorldMgr at each call.
                                       return WorldMgr::Instance().CheckRestaurantUnlock();
                                   }}) {}

}  // namespace fry
