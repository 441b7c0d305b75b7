// One factory floor position: its floor instance while unlocked, its machines, level look and panel.
#pragma once

#include <memory>

#include "simulation/views/BuildingPanels.h"

namespace fry {

class FloorInfo;
class GameObject;
class MachineProxy;
class Transform;

class FloorView {
public:
    FloorView();

    void SetData(GameObject* instance, FloorInfo* floorInfo);
    // Unbinds; the floor instance goes back to the pool. An unbound view does nothing.
    void Clear();
    // Machines and decorations for the level step; not at binding: the upgrade effect and the new machine.
    void RefreshView(bool isInit);
    void SetMachineType();
    void RefreshUI();
    void RefreshAnimSpeed();
    bool IsBound() const { return itemGO != nullptr; }
    // The machine under child index of "Machine", or null.
    MachineProxy* GetMachine(int index) const;

    GameObject* itemGO = nullptr;
    FloorInfo* info = nullptr;
    std::unique_ptr<IFloorPanel> upgradeUI;
    Transform* machineRoot = nullptr;
    Transform* modelRoot = nullptr;
    int lastStep = 0;
    GameObject* upgradeFX = nullptr;
};

}  // namespace fry
