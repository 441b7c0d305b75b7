// A number suffix step of abbreviated money texts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/refdata/RefBase.h"

namespace fry {

class RefUnits : public RefBase {
public:
    int32_t UnitsID{0};
    std::string Part;

    static inline RefMap<int32_t, RefUnits> cacheMap;

    // The record under id, or nothing (logged).
    static std::shared_ptr<const RefUnits> GetRef(int32_t id);

    std::string GetFirstKeyName() const override { return "UnitsID"; }
    bool LoadByLine(const D2Row& row, int lineNumber) override;
};

}  // namespace fry
