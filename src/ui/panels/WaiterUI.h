// The restaurant's waiter level panel: the waiter level and its price in diamonds.
#pragma once

#include "ui/panels/LevelPanel.h"

namespace fry {

class RestaurantInfo;

// Bound by the restaurant view to "WaiterUI"; shown while the current world's restaurant is open. It uses
// the floor upgrade colours although it costs diamonds.
class WaiterUI : public LevelPanelFor<WaiterUI, RestaurantInfo> {
public:
    static constexpr const char* kName = "WaiterUI";

    WaiterUI();
};

}  // namespace fry
