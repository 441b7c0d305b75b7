// A factory floor's level panel.
#include "ui/panels/UpgradeUI.h"

#include "economy/factory/FloorInfo.h"
#include "platform/particles/ParticleSystem.h"

namespace fry {

UpgradeUI::UpgradeUI()
    : LevelPanelFor(
          "floor", {.level = &FloorInfo::Level,
                    .atMax = &FloorInfo::CheckMax,
                    .cost = &FloorInfo::GetUpgradeCost,
                    .affordable = &FloorInfo::CheckCanUpgrade,
                    .upgrade = &FloorInfo::Upgrade,
                    // The floor's affordability test does not look at the level cap, so the cap
                    // is checked here.
                    .mayUpgrade = [](const FloorInfo& f) { return !f.CheckMax() && f.CheckCanUpgrade(); }}) {}

ParticleSystem* UpgradeUI::FindEffect() const {
    return Util::GetChildControl<ParticleSystem>(itemGO, kEffectPath);
}

}  // namespace fry
