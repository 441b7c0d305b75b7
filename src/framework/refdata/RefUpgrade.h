// An upgrade card: the carriers it applies to, what it raises, its texts and its highest level.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/refdata/RefBase.h"
#include "framework/refdata/RefEnums.h"

namespace fry {

class RefUpgrade : public RefBase {
public:
    int32_t Index{0};
    fry::UsingType UsingType{fry::UsingType::Worker};
    fry::UpgradeType UpgradeType{fry::UpgradeType::Hire};
    std::string Desc;
    std::string Icon;
    int32_t MaxLv{0};

    static inline RefMap<int32_t, RefUpgrade> cacheMap;

    std::string GetFirstKeyName() const override { return "Index"; }
    bool LoadByLine(const D2Row& row, int lineNumber) override;
};

}  // namespace fry
