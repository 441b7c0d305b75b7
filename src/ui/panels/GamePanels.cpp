// The building panels' registration and makers.
#include "ui/panels/GamePanels.h"

#include <memory>

#include "simulation/views/BuildingPanels.h"
#include "ui/panels/FactoryLockUI.h"
#include "ui/panels/FactoryUI.h"
#include "ui/panels/RestaurantLockUI.h"
#include "ui/panels/ScenePanel.h"
#include "ui/panels/ScreenEdgeFit.h"
#include "ui/panels/UpgradeUI.h"
#include "ui/panels/WaiterUI.h"
#include "ui/panels/WorkerUI.h"

namespace fry {

// Makes the building panels available in two ways: as component types that templates can name, and
// as makers that the world views call. Registration fills the given registry and then hands the
// shared BuildingPanels instance to InstallGamePanels, which can also run alone to set the makers
// again.
void RegisterGamePanels(ComponentRegistry& registry) {
    FactoryUI::Register(registry);
    FactoryLockUI::Register(registry);
    UpgradeUI::Register(registry);
    RestaurantLockUI::Register(registry);
    WaiterUI::Register(registry);
    WorkerUI::Register(registry);
    ScreenEdgeFit::Register(registry);
    // ScreenEdgeFit is registered above but gets no maker, so it is available to templates only.
    InstallGamePanels(BuildingPanels::Instance());
}

void InstallGamePanels(BuildingPanels& makers) {
    // Each maker returns a new panel owned by the caller. The lambdas capture nothing, so
    // assigning them again simply replaces the earlier ones and leaves no state behind.
    makers.makeFactoryUI = [] { return std::make_unique<ScenePanel<FactoryUI, FactoryInfo>>(); };
    makers.makeFactoryLockUI = [] { return std::make_unique<SceneLockPanel<FactoryLockUI>>(); };
    makers.makeUpgradeUI = [] { return std::make_unique<ScenePanel<UpgradeUI, FloorInfo>>(); };
    makers.makeRestaurantLockUI = [] {
        return std::make_unique<ScenePanel<RestaurantLockUI, RestaurantInfo>>();
    };
    makers.makeWaiterUI = [] { return std::make_unique<ScenePanel<WaiterUI, RestaurantInfo>>(); };
    makers.makeWorkerUI = [] { return std::make_unique<ScenePanel<WorkerUI, CarInfo>>(); };
}

}  // namespace fry
