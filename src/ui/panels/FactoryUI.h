// The start machine's level panel: its level and the gold price of the next one.
#pragma once

#include "ui/panels/LevelPanel.h"

namespace fry {

class FactoryInfo;

// Bound by the factory view to "Hair remover/Upgrade_UI"; shown once the start machine is unlocked.
class FactoryUI : public LevelPanelFor<FactoryUI, FactoryInfo> {
public:
    static constexpr const char* kName = "FactoryUI";

    FactoryUI();
};

}  // namespace fry
