// Reading RefMission rows.
#include "framework/refdata/RefMission.h"

namespace fry {

// Fills a mission from one table row: the base load runs first, and if either ReadExactEnum call
// returns false the load stops with earlier fields already assigned.
bool RefMission::LoadByLine(const D2Row& row, int lineNumber) {
    if (!RefBase::LoadByLine(row, lineNumber)) return false;
    Index = GetInt("Index");
    if (!ReadExactEnum("CurrencyType", GetString("CurrencyType"), CurrencyType)) return false;
    Desc = GetString("Desc");
    TargetNum = GetInt("TargetNum");
    if (!ReadExactEnum("MissionType", GetString("MissionType"), MissionType)) return false;
    TargetLine = GetInt("TargetLine");
    return true;
}

}  // namespace fry
