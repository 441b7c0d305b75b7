// The registration of every component type of the world simulation, so that templates can name them.
#pragma once

namespace fry {

class ComponentRegistry;

// LookAtCamera, RotateProxy (speed), TriggerProxy, the markers EatItem, ReviewerItem, FoodRank, ChickenRoot
// and Hand, AnimEventMgr, ProductionProxy, ItemFlyProxy, MachineProxy and WorkerProxy.
void RegisterSimulationComponents(ComponentRegistry& registry);

}  // namespace fry
