// A daily sign-in day and its reward.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/refdata/RefBase.h"
#include "framework/refdata/RefEnums.h"

namespace fry {

class RefSign : public RefBase {
public:
    int32_t Day{0};
    fry::RewardType RewardType{fry::RewardType::Coin};
    int32_t RewardNum{0};

    static inline RefMap<int32_t, RefSign> cacheMap;

    // The record under id, or nothing (logged).
    static std::shared_ptr<const RefSign> GetRef(int32_t id);

    std::string GetFirstKeyName() const override { return "Day"; }
    bool LoadByLine(const D2Row& row, int lineNumber) override;
};

}  // namespace fry
