// Loading the game's reference tables.
#include "framework/refdata/RefDataMgr.h"

#include "framework/launch/CoDelegator.h"

#include "framework/refdata/RefBoost.h"
#include "framework/refdata/RefFloor.h"
#include "framework/refdata/RefMission.h"
#include "framework/refdata/RefUnits.h"
#include "framework/refdata/RefWorld.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Routines.h"

namespace fry {

// Loads five tables directly into the static maps of their record classes, while Init starts
// Co_Init as a routine that awaits the AsyncLoads entries in turn. That list is empty here, so the
// routine only writes its two log lines.
void RefDataMgr::InitBasic() {
    LoadGeneric<int32_t, RefBoost>(RefBoost::cacheMap);
    LoadGeneric<int32_t, RefWorld>(RefWorld::cacheMap);
    LoadGeneric<int32_t, RefFloor>(RefFloor::cacheMap);
    LoadGeneric<int32_t, RefUnits>(RefUnits::cacheMap);
    LoadGeneric<int32_t, RefMission>(RefMission::cacheMap);
}

void RefDataMgr::Init() {
    Engine* engine = Engine::Current();
    // Without a current engine the routine is not started, and only the error is logged.
    if (!engine) {
        Log::Error("RefDataMgr Init: no engine to run the table loads on");
        return;
    }
    CoDelegator::StartRoutine(Co_Init(), "RefDataMgr");
}

Routine RefDataMgr::Co_Init() {
    Log::Info("RefDataMgr Init Start!!!");
    for (const std::function<Routine()>& load : AsyncLoads())
        co_await load();
    Log::Info("RefDataMgr Init End!!!");
}

}  // namespace fry
