// The floor sheet: FloorInfo's prices and gains read at levels 1, 2, 19 and 20.
#include "FloorSheet.h"

#include "economy/factory/FactoryInfo.h"
#include "economy/factory/FloorInfo.h"
#include "framework/core/EnumName.h"
#include "framework/refdata/RefFloor.h"

namespace fry {

// Derives a price and gain row per floor, plus one for the start machine, by setting a record to
// one level after another and asking it for its cost and gain. Build and StartMachine share the
// same walk and keep nothing between calls, but the walk changes the records' levels, so the
// caller must have finished playing first.
std::vector<FloorSheet::Row> FloorSheet::Build() {
    std::vector<Row> rows;
    for (const auto& entry : RefFloor::cacheMap) {
        FloorInfo floor(entry.second);
        Row row;
        row.index = entry.second->Index;
        row.world = entry.second->WorldIndex;
        row.machine = EnumName(entry.second->MachiningType);
        row.unlockPrice = floor.GetUnlockCost();
        // An upgrade price belongs to the step out of the current level, so the walk stops one
        // short of the top: 20 levels have 19 prices.
        for (int level = 1; level < FloorInfo::MAX_LEVEL; ++level) {
            floor.SetLevel(level);
            if (level == 1) {
                row.firstLevelPrice = floor.GetUpgradeCost();
                row.firstGain = floor.GetGain();
            }
            if (level == FloorInfo::MAX_LEVEL - 1) row.lastLevelPrice = floor.GetUpgradeCost();
            row.allLevelsPrice += floor.GetUpgradeCost();
        }
        // The loop never sets the top level, so the final gain needs this extra step.
        floor.SetLevel(FloorInfo::MAX_LEVEL);
        row.lastGain = floor.GetGain();
        rows.push_back(row);
    }
    return rows;
}

FloorSheet::Row FloorSheet::StartMachine() {
    // A factory of a world id that no table row uses, so that its level key touches no played world.
    FactoryInfo factory(0);
    Row row;
    row.machine = "start machine";
    for (int level = 1; level < FactoryInfo::MAX_LEVEL; ++level) {
        factory.SetStartLevel(level);
        if (level == 1) {
            row.firstLevelPrice = factory.GetStartUpgradeCost();
            row.firstGain = factory.GetStartGain();
        }
        if (level == FactoryInfo::MAX_LEVEL - 1) row.lastLevelPrice = factory.GetStartUpgradeCost();
        row.allLevelsPrice += factory.GetStartUpgradeCost();
    }
    factory.SetStartLevel(FactoryInfo::MAX_LEVEL);
    row.lastGain = factory.GetStartGain();
    return row;
}

}  // namespace fry
