// A factory floor's level panel.
#include "ui/panels/UpgradeUI.h"

#include "economy/factory/FloorInfo.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"

namespace fry {

void UpgradeUI::SetData(GameObject* item, FloorInfo* record) {
    info = record;
    if (!record) Log::Warning("UpgradeUI: SetData was given no floor record; the panel shows nothing");
    BindLevelPanel(item);
}

int UpgradeUI::Level() const {
    return info->Level();
}

bool UpgradeUI::AtMax() const {
    return info->CheckMax();
}

double UpgradeUI::Cost() const {
    return info->GetUpgradeCost();
}

bool UpgradeUI::Affordable() const {
    return info->CheckCanUpgrade();
}

bool UpgradeUI::MayUpgrade() const {
    // The floor's affordability test does not look at the level cap, so the cap is checked here.
    return !info->CheckMax() && info->CheckCanUpgrade();
}

void UpgradeUI::Upgrade() {
    info->Upgrade();
}

ParticleSystem* UpgradeUI::FindEffect() const {
    return Util::GetChildControl<ParticleSystem>(itemGO, kEffectPath);
}

void UpgradeUI::Register(ComponentRegistry& registry) {
    registry.Register<UpgradeUI>("UpgradeUI");
}

}  // namespace fry
