// Reading RefBoost rows and looking records up.
#include "framework/refdata/RefBoost.h"

namespace fry {

// Fills a boost record from its row and finds loaded ones by id. An empty or unknown BoostType
// cell becomes Boost_x2, the member with value 0, and the row is kept.
std::shared_ptr<const RefBoost> RefBoost::GetRef(int32_t id) {
    return LookupRef(cacheMap, id, "error RefBoost key:");
}

bool RefBoost::LoadByLine(const D2Row& row, int lineNumber) {
    if (!RefBase::LoadByLine(row, lineNumber)) return false;
    Index = GetInt("Index");
    BoostType = GetEnum<fry::BoostType>("BoostType");
    Multiple = GetFloat("Multiple");
    Time = GetInt("Time");
    IconStr = GetString("IconStr");
    return true;
}

}  // namespace fry
