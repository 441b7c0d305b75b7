// The truck yard's porter level panel.
#include "ui/panels/WorkerUI.h"

#include "economy/transport/CarInfo.h"

namespace fry {

// Sets up the shared level panel for the porter with CarInfo's functions, and gives no visibility
// test of its own.
WorkerUI::WorkerUI()
    : LevelPanelFor("truck-yard", {.level = &CarInfo::PorterLevel,
                                   .atMax = &CarInfo::CheckMax,
                                   .cost = &CarInfo::GetCost,
                                   .affordable = &CarInfo::CheckCanUpgrade,
                                   .upgrade = &CarInfo::Upgrade}) {}

}  // namespace fry
