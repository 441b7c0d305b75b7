// The start machine's level panel.
#include "ui/panels/FactoryUI.h"

#include "economy/factory/FactoryInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"

namespace fry {

void FactoryUI::SetData(GameObject* item, FactoryInfo* record) {
    info = record;
    if (!record) Log::Warning("FactoryUI: SetData was given no factory record; the panel shows nothing");
    BindLevelPanel(item);
}

void FactoryUI::RefreshVisibility() {
    SetVisible(info->StartLevel() > 0);
}

int FactoryUI::Level() const {
    return info->StartLevel();
}

bool FactoryUI::AtMax() const {
    return info->StartLevel() >= FactoryInfo::MAX_LEVEL;
}

double FactoryUI::Cost() const {
    return info->GetStartUpgradeCost();
}

bool FactoryUI::Affordable() const {
    return info->CheckCanUpgradeStart();
}

void FactoryUI::Upgrade() {
    info->UpgradeStart();
}

void FactoryUI::Register(ComponentRegistry& registry) {
    registry.Register<FactoryUI>("FactoryUI");
}

}  // namespace fry
