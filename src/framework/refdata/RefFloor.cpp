// Reading RefFloor rows.
#include "framework/refdata/RefFloor.h"

namespace fry {

// Reads a floor record column by column and stops at the first machine or number column that does
// not convert, returning false so that the row is dropped. The two index columns fall back to 0
// instead.
bool RefFloor::LoadByLine(const D2Row& row, int lineNumber) {
    if (!RefBase::LoadByLine(row, lineNumber)) return false;
    Index = GetInt("Index");
    WorldIndex = GetInt("WorldIndex");
    if (!ReadExactEnum("MachiningType", GetString("MachiningType"), MachiningType)) return false;
    if (!ReadNumber("BaseGain", GetString("BaseGain"), BaseGain)) return false;
    if (!ReadNumber("GainMul", GetString("GainMul"), GainMul)) return false;
    if (!ReadNumber("BasePrice", GetString("BasePrice"), BasePrice)) return false;
    return true;
}

}  // namespace fry
