// The start machine's level panel.
#include "ui/panels/FactoryUI.h"

#include "economy/factory/FactoryInfo.h"

namespace fry {

// Supplies the start machine's record calls to the shared level panel. With mayUpgrade left empty,
// a tap relies on CheckCanUpgradeStart, and the visibility test hides the panel while the start
// level is 0.
FactoryUI::FactoryUI()
    : LevelPanelFor("factory",
                    {.level = &FactoryInfo::StartLevel,
                     .atMax = [](const FactoryInfo& f) { return f.StartLevel() >= FactoryInfo::MAX_LEVEL; },
                     .cost = &FactoryInfo::GetStartUpgradeCost,
                     .affordable = &FactoryInfo::CheckCanUpgradeStart,
                     .upgrade = &FactoryInfo::UpgradeStart,
                     .visible = [](const FactoryInfo& f) { return f.StartLevel() > 0; }}) {}

}  // namespace fry
