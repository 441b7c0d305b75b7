// A shop item: how it is unlocked and with what, and its text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/refdata/RefBase.h"
#include "framework/refdata/RefEnums.h"

namespace fry {

class RefShop : public RefBase {
public:
    int32_t ItemId{0};
    fry::UnLockType UnLockType{fry::UnLockType::None};
    int32_t Param{0};
    std::string Desc;

    static inline RefMap<int32_t, RefShop> cacheMap;

    // The record under id, or nothing (logged).
    static std::shared_ptr<const RefShop> GetRef(int32_t id);

    std::string GetFirstKeyName() const override { return "ItemId"; }
    bool LoadByLine(const D2Row& row, int lineNumber) override;
};

}  // namespace fry
