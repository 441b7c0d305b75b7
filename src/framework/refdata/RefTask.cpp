// Reading RefTask rows and looking records up.
#include "framework/refdata/RefTask.h"

namespace fry {

std::shared_ptr<const RefTask> RefTask::GetRef(int32_t id) {
    return LookupRef(cacheMap, id, "error RefTask key:");
}

bool RefTask::LoadByLine(const D2Row& row, int lineNumber) {
    if (!RefBase::LoadByLine(row, lineNumber)) return false;
    TaskId = GetInt("TaskId");
    TaskType = GetEnum<fry::TaskType>("TaskType");
    Condition = GetInt("Condition");
    return true;
}

}  // namespace fry
