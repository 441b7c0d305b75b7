// The truck, map and upgrade-card windows' registration.
#include "ui/common/WorldWindows.h"

#include "ui/map/MapWindow.h"
#include "ui/truck/TruckWindow.h"
#include "ui/upgrade/UpgradeWindow.h"

namespace fry {

void RegisterWorldWindows(ComponentRegistry& registry) {
    TruckWindow::Register(registry);
    MapWindow::Register(registry);
    UpgradeWindow::Register(registry);
}

}  // namespace fry
