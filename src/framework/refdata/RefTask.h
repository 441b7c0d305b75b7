// A task: what it counts and the count that completes it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/refdata/RefBase.h"
#include "framework/refdata/RefEnums.h"

namespace fry {

class RefTask : public RefBase {
public:
    int32_t TaskId{0};
    fry::TaskType TaskType{fry::TaskType::Nothing};
    int32_t Condition{0};

    static inline RefMap<int32_t, RefTask> cacheMap;

    // The record under id, or nothing (logged).
    static std::shared_ptr<const RefTask> GetRef(int32_t id);

    std::string GetFirstKeyName() const override { return "TaskId"; }
    bool LoadByLine(const D2Row& row, int lineNumber) override;
};

}  // namespace fry
