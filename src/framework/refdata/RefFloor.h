// A factory floor of a world: its machine, base gain, gain growth and base price.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/refdata/RefBase.h"
#include "framework/refdata/RefEnums.h"

namespace fry {

class RefFloor : public RefBase {
public:
    int32_t Index{0};
    int32_t WorldIndex{0};
    fry::MachiningType MachiningType{fry::MachiningType::Cut};
    double BaseGain{0.0};
    double GainMul{0.0};
    double BasePrice{0.0};

    static inline RefMap<int32_t, RefFloor> cacheMap;

    std::string GetFirstKeyName() const override { return "Index"; }
    bool LoadByLine(const D2Row& row, int lineNumber) override;
};

}  // namespace fry
