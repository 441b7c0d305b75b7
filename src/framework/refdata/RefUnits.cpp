// Reading RefUnits rows and looking records up.
#include "framework/refdata/RefUnits.h"

namespace fry {

std::shared_ptr<const RefUnits> RefUnits::GetRef(int32_t id) {
    return LookupRef(cacheMap, id, "error RefUnits key:");
}

bool RefUnits::LoadByLine(const D2Row& row, int lineNumber) {
    if (!RefBase::LoadByLine(row, lineNumber)) return false;
    UnitsID = GetInt("UnitsID");
    Part = GetString("Part");
    return true;
}

}  // namespace fry
