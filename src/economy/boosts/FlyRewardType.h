// The kinds of rewarded offer; in the counter messages, which ad timer is meant.
#pragma once

#include <cstdint>

#include "framework/core/EnumName.h"

namespace fry {

enum class FlyRewardType : int32_t { Coin = 0, DoubleGain = 1, Boost = 2 };

template <>
struct EnumTraits<FlyRewardType> {
    static constexpr EnumEntry<FlyRewardType> kNames[] = {
        {FlyRewardType::Coin, "Coin"},
        {FlyRewardType::DoubleGain, "DoubleGain"},
        {FlyRewardType::Boost, "Boost"},
    };
};

}  // namespace fry
