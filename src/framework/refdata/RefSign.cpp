// Reading RefSign rows and looking records up.
#include "framework/refdata/RefSign.h"

namespace fry {

std::shared_ptr<const RefSign> RefSign::GetRef(int32_t id) {
    return LookupRef(cacheMap, id, "error RefSign key:");
}

bool RefSign::LoadByLine(const D2Row& row, int lineNumber) {
    if (!RefBase::LoadByLine(row, lineNumber)) return false;
    Day = GetInt("Day");
    RewardType = GetEnum<fry::RewardType>("RewardType");
    RewardNum = GetInt("RewardNum");
    return true;
}

}  // namespace fry
