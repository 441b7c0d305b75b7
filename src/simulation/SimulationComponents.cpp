// Registers the simulation's component types.
#include "simulation/SimulationComponents.h"

#include "platform/scene/ComponentFields.h"
#include "simulation/behaviours/LookAtCamera.h"
#include "simulation/behaviours/RotateProxy.h"
#include "simulation/behaviours/SceneMarkers.h"
#include "simulation/behaviours/TriggerProxy.h"
#include "simulation/customers/CustomerProxy.h"
#include "simulation/customers/DoorProxy.h"
#include "simulation/farm/BreederProxy.h"
#include "simulation/production/AnimEventMgr.h"
#include "simulation/production/ItemFlyProxy.h"
#include "simulation/production/MachineProxy.h"
#include "simulation/production/ProductionProxy.h"
#include "simulation/waiters/WaiterProxy.h"
#include "simulation/workers/WorkerProxy.h"

namespace fry {

// Ties each component type to a fixed string in the registry passed in, so that an object
// described by name can be given the right class. The strings are literals, separate from the C++
// identifiers: renaming a class leaves its string as it was, and data that uses the string keeps
// working.
void RegisterSimulationComponents(ComponentRegistry& registry) {
    registry.Register<LookAtCamera>("LookAtCamera");
    // Field adds a named member to the registered type through a pointer to member, so "speed" can
    // be set per object; the other types here are registered with no fields.
    registry.Register<RotateProxy>("RotateProxy").Field("speed", &RotateProxy::speed);
    registry.Register<TriggerProxy>("TriggerProxy");
    registry.Register<EatItem>("EatItem");
    registry.Register<ReviewerItem>("ReviewerItem");
    registry.Register<FoodRank>("FoodRank");
    registry.Register<ChickenRoot>("ChickenRoot");
    registry.Register<Hand>("Hand");
    registry.Register<AnimEventMgr>("AnimEventMgr");
    registry.Register<ProductionProxy>("ProductionProxy");
    registry.Register<ItemFlyProxy>("ItemFlyProxy");
    registry.Register<MachineProxy>("MachineProxy");
    registry.Register<WorkerProxy>("WorkerProxy");
    registry.Register<BreederProxy>("BreederProxy");
    registry.Register<WaiterProxy>("WaiterProxy");
    registry.Register<CustomerProxy>("CustomerProxy");
    registry.Register<DoorProxy>("DoorProxy");
}

}  // namespace fry
