// The game's reference tables: which are loaded at start-up, and in which order.
#pragma once

#include <functional>
#include <vector>

#include "framework/refdata/BaseRefDataMgr.h"
#include "platform/routine/Routine.h"

namespace fry {

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
public:
    RefDataMgr() = default;

    // Loads, at once and in this order, the boost, world, floor, units and mission tables.
    void InitBasic();

    // Runs the tables of AsyncLoads() one after another as a delayed routine on the engine, between the logs
    // "RefDataMgr Init Start!!!" and "RefDataMgr Init End!!!". The game loads everything through InitBasic.
    void Init();
    // That routine, for a caller that runs it itself.
    Routine Co_Init();

private:
    // The tables loaded by Init: none in this game.
    static std::vector<std::function<Routine()>> AsyncLoads() { return {}; }
};

}  // namespace fry
