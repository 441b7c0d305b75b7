// A production boost: its kind, speed multiple, duration in seconds and icon.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/refdata/RefBase.h"
#include "framework/refdata/RefEnums.h"

namespace fry {

class RefBoost : public RefBase {
public:
    int32_t Index{0};
    fry::BoostType BoostType{fry::BoostType::Boost_x2};
    float Multiple{0.f};
    int32_t Time{0};
    std::string IconStr;

    static inline RefMap<int32_t, RefBoost> cacheMap;

    // The record under id, or nothing (logged).
    static std::shared_ptr<const RefBoost> GetRef(int32_t id);

    std::string GetFirstKeyName() const override { return "Index"; }
    bool LoadByLine(const D2Row& row, int lineNumber) override;
};

}  // namespace fry
