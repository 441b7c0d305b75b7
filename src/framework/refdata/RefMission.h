// A mission: its reward currency, text, target count, what it counts and which object counts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/refdata/RefBase.h"
#include "framework/refdata/RefEnums.h"

namespace fry {

class RefMission : public RefBase {
public:
    int32_t Index{0};
    fry::CurrencyType CurrencyType{fry::CurrencyType::Gold};
    std::string Desc;
    int32_t TargetNum{0};
    fry::MissionType MissionType{fry::MissionType::UnlockLine};
    int32_t TargetLine{0};

    static inline RefMap<int32_t, RefMission> cacheMap;

    std::string GetFirstKeyName() const override { return "Index"; }
    bool LoadByLine(const D2Row& row, int lineNumber) override;
};

}  // namespace fry
