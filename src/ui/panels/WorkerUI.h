// The truck yard's porter level panel: the porter level and its price in diamonds.
#pragma once

#include "ui/panels/LevelPanel.h"

namespace fry {

class CarInfo;

// Bound by the truck-yard view to "WorkerUI"; always shown. It uses the floor upgrade colours although it
// costs diamonds, and is refreshed on diamond changes only.
class WorkerUI : public LevelPanelFor<WorkerUI, CarInfo> {
public:
    static constexpr const char* kName = "WorkerUI";

    WorkerUI();
};

}  // namespace fry
