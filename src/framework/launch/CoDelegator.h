// The routine host of plain objects: managers and records run their timed steps on this one component.
#pragma once

#include <string>

#include "framework/core/SingletonComponent.h"
#include "platform/routine/Routine.h"
#include "platform/routine/Routines.h"

namespace fry {

class CoDelegator : public SingletonComponent<CoDelegator> {
public:
    // Starts the routine on the single CoDelegator (tied to its object); a name lets StopRoutine(name) find
    // it.
    static RoutineHandle StartRoutine(Routine routine, std::string name = {});
    static void StopRoutine(RoutineHandle handle);
    static void StopRoutine(const Routine& routine);
    static void StopRoutine(const std::string& name);

    static void Register(ComponentRegistry& registry);
};

}  // namespace fry
