// The truck yard's porter level panel.
#include "ui/panels/WorkerUI.h"

#include "economy/transport/CarInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"

namespace fry {

void WorkerUI::SetData(GameObject* item, CarInfo* record) {
    info = record;
    if (!record) Log::Warning("WorkerUI: SetData was given no truck-yard record; the panel shows nothing");
    BindLevelPanel(item);
}

int WorkerUI::Level() const {
    return info->PorterLevel();
}

bool WorkerUI::AtMax() const {
    return info->CheckMax();
}

double WorkerUI::Cost() const {
    return info->GetCost();
}

bool WorkerUI::Affordable() const {
    return info->CheckCanUpgrade();
}

void WorkerUI::Upgrade() {
    info->Upgrade();
}

void WorkerUI::Register(ComponentRegistry& registry) {
    registry.Register<WorkerUI>("WorkerUI");
}

}  // namespace fry
