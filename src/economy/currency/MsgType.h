// The kinds of refusal tip the message tip window can show.
#pragma once

#include <cstdint>

#include "framework/core/EnumName.h"

namespace fry {

enum class MsgType : int32_t {
    NoMoney = 0,
    LevelMax = 1,
    NoAD = 2,
    NotUnlockRestaurant = 3,
    NoDiamond = 4,
};

template <>
struct EnumTraits<MsgType> {
    static constexpr EnumEntry<MsgType> kNames[] = {
        {MsgType::NoMoney, "NoMoney"},     {MsgType::LevelMax, "LevelMax"},
        {MsgType::NoAD, "NoAD"},           {MsgType::NotUnlockRestaurant, "NotUnlockRestaurant"},
        {MsgType::NoDiamond, "NoDiamond"},
    };
};

}  // namespace fry
