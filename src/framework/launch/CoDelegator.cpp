// The routine host of plain objects.
#include "framework/launch/CoDelegator.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"

namespace fry {

namespace {
// Starts and stops routines on the current engine's scheduler. The engine is looked up anew at
// each start or stop, so no pointer to it is held in between. Without an engine the lookup logs an
// error and gives null, and the callers then do nothing.
Routines* EngineRoutines() {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("CoDelegator: no engine is running, the routine is not started");
        return nullptr;
    }
    return &engine->GetRoutines();
}
}  // namespace

// Gives an empty handle when the engine or the component is missing.
RoutineHandle CoDelegator::StartRoutine(Routine routine, std::string name) {
    Routines* routines = EngineRoutines();
    CoDelegator* host = Instance();
    if (!routines || !host) return {};
    return routines->Start(std::move(routine), std::move(name), host->gameObject());
}

void CoDelegator::StopRoutine(RoutineHandle handle) {
    if (Routines* routines = EngineRoutines()) routines->Stop(handle);
}

void CoDelegator::StopRoutine(const Routine& routine) {
    if (Routines* routines = EngineRoutines()) routines->Stop(routine);
}

void CoDelegator::StopRoutine(const std::string& name) {
    if (Routines* routines = EngineRoutines()) routines->StopByName(name);
}

void CoDelegator::Register(ComponentRegistry& registry) {
    registry.Register<CoDelegator>("CoDelegator");
}

}  // namespace fry
