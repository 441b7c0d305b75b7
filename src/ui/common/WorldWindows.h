// Registration of the windows that act on the worlds and their buildings: truck, map and upgrade cards.
#pragma once

namespace fry {

class ComponentRegistry;

// Makes TruckWindow, MapWindow and UpgradeWindow known to templates under their class names.
void RegisterWorldWindows(ComponentRegistry& registry);

}  // namespace fry
