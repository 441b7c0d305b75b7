// Reading RefWorld rows and looking records up.
#include "framework/refdata/RefWorld.h"

namespace fry {

// Looks world records up by id in the shared cacheMap and fills one from a row, where only a
// failed base load returns false.
std::shared_ptr<const RefWorld> RefWorld::GetRef(int32_t id) {
    return LookupRef(cacheMap, id, "Error to get RefWorld:");
}

bool RefWorld::LoadByLine(const D2Row& row, int lineNumber) {
    if (!RefBase::LoadByLine(row, lineNumber)) return false;
    Index = GetInt("Index");
    Name = GetString("Name");
    Icon = GetString("Icon");
    Desc = GetString("Desc");
    return true;
}

}  // namespace fry
