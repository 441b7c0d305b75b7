// A floor's view: machines shown by level step, decorations, upgrade effect and panel.
#include "simulation/views/FloorView.h"

#include "economy/factory/FloorInfo.h"
#include "framework/assets/ObjectPool.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "simulation/production/MachineProxy.h"

namespace fry {

// Shows one factory floor by the step its FloorInfo reports. SetData finds the children and draws
// the current state, after which the record asks for updates through refreshAction. The panel is
// made with the view and kept across bindings, while Clear returns the floor instance to the pool
// and removes the callback, which captures this.
FloorView::FloorView() : upgradeUI(BuildingPanels::Instance().MakeUpgradeUI()) {}

void FloorView::SetData(GameObject* instance, FloorInfo* floorInfo) {
    itemGO = instance;
    info = floorInfo;
    Transform& t = instance->transform();
    machineRoot = t.Find("Machine");
    modelRoot = t.Find("Model");
    Transform* fx = t.Find("BeamupCloudRed");
    upgradeFX = fx ? &fx->gameObject() : nullptr;
    if (!machineRoot) Log::Error("FloorView: floor " + instance->Name() + " has no child Machine");
    Transform* panel = t.Find("Upgrade_UI");
    upgradeUI->SetData(panel ? &panel->gameObject() : nullptr, info);
    // Set before the first refresh so that a restored step counts as already seen: a floor bound
    // at step 2 shows machines 0 to 2 without calling Create on any.
    lastStep = info->GetStep();
    RefreshView(true);
    SetMachineType();
    info->refreshAction = [this](bool init) { RefreshView(init); };
}

void FloorView::Clear() {
    // Keeps a second call from recycling the same floor twice.
    if (!itemGO) return;
    if (machineRoot)
        for (Transform* child : machineRoot->Children())
            if (MachineProxy* machine = child->gameObject().GetComponent<MachineProxy>()) machine->Clear();
    if (info) info->refreshAction = nullptr;
    upgradeUI->Clear();
    ObjectPool::Instance().Recycle(itemGO, true);
    itemGO = nullptr;
    info = nullptr;
    machineRoot = nullptr;
    modelRoot = nullptr;
    upgradeFX = nullptr;
}

void FloorView::RefreshView(bool isInit) {
    if (!itemGO || !info) return;
    if (!isInit && upgradeFX) {
        upgradeFX->SetActive(true);
        if (ParticleSystem* fx = upgradeFX->GetComponent<ParticleSystem>()) fx->Play();
    }
    upgradeUI->Refresh();
    const int step = info->GetStep();
    // The step is an inclusive index: step 0 shows one machine, step 2 shows three.
    if (machineRoot)
        for (int k = 0; k < machineRoot->ChildCount(); ++k)
            machineRoot->GetChild(k)->gameObject().SetActive(k <= step);
    // Runs after the loop above, so the new machine is active when Create is called. Only the
    // machine at the new step gets it: a jump from 1 to 3 calls it on machine 3 alone.
    if (lastStep < step) {
        if (MachineProxy* machine = GetMachine(step)) machine->Create();
        lastStep = step;
    }
    // The decorations are the children of Model's first child and follow the same rule as the
    // machines.
    if (modelRoot && modelRoot->ChildCount() > 0) {
        Transform* decorations = modelRoot->GetChild(0);
        for (int k = 0; k < decorations->ChildCount(); ++k)
            decorations->GetChild(k)->gameObject().SetActive(k <= step);
    }
}

// Repeated at each binding, since a pooled floor may have served another record before.
void FloorView::SetMachineType() {
    if (!machineRoot || !info) return;
    for (Transform* child : machineRoot->Children())
        if (MachineProxy* machine = child->gameObject().GetComponent<MachineProxy>())
            machine->type = info->refFloor().MachiningType;
}

void FloorView::RefreshUI() {
    upgradeUI->Refresh();
}

void FloorView::RefreshAnimSpeed() {
    if (!machineRoot) return;
    for (Transform* child : machineRoot->Children())
        if (MachineProxy* machine = child->gameObject().GetComponent<MachineProxy>())
            machine->RefreshAnimSpeed();
}

// A child without a MachineProxy also gives null.
MachineProxy* FloorView::GetMachine(int index) const {
    if (!machineRoot || index < 0 || index >= machineRoot->ChildCount()) return nullptr;
    return machineRoot->GetChild(index)->gameObject().GetComponent<MachineProxy>();
}

}  // namespace fry
