// Reading RefShop rows and looking records up.
#include "framework/refdata/RefShop.h"

namespace fry {

// Looks shop records up in the shared cacheMap and fills one from a row; past the base load no
// step returns false, including the GetEnum read of UnLockType.
std::shared_ptr<const RefShop> RefShop::GetRef(int32_t id) {
    return LookupRef(cacheMap, id, "error RefShop key:");
}

bool RefShop::LoadByLine(const D2Row& row, int lineNumber) {
    if (!RefBase::LoadByLine(row, lineNumber)) return false;
    ItemId = GetInt("ItemId");
    UnLockType = GetEnum<fry::UnLockType>("UnLockType");
    Param = GetInt("Param");
    Desc = GetString("Desc");
    return true;
}

}  // namespace fry
