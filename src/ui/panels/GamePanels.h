// The building panels' start-up: their component types for the templates and their makers for the views.
#pragma once

namespace fry {

class BuildingPanels;
class ComponentRegistry;

// Registers FactoryUI, FactoryLockUI, UpgradeUI, RestaurantLockUI, WaiterUI and WorkerUI so world templates
// can name them, then installs the panel makers (InstallGamePanels). Called once at start-up, before any
// world template is loaded and before the world views are built.
void RegisterGamePanels(ComponentRegistry& registry);

// Gives the world views the interface layer's six panels. Code that reset the singletons calls it again.
void InstallGamePanels(BuildingPanels& makers);

}  // namespace fry
