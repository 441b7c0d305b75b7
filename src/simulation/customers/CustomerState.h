// What a restaurant customer is doing.
#pragma once

#include <cstdint>

#include "framework/core/EnumName.h"

namespace fry {

enum class CustomerState : int32_t {
    None = 0,
    MoveToSeat = 1,
    WaitFood = 2,
    Eat = 3,
    MoveOut = 4,
    MoveToMid = 5,    // the reviewer, after eating
    WaitGetGain = 6,  // the reviewer, waiting at the middle with the diamond button
    MoveOut2 = 7,     // the reviewer, leaving after the diamonds
};

template <>
struct EnumTraits<CustomerState> {
    static constexpr EnumEntry<CustomerState> kNames[] = {
        {CustomerState::None, "None"},
        {CustomerState::MoveToSeat, "MoveToSeat"},
        {CustomerState::WaitFood, "WaitFood"},
        {CustomerState::Eat, "Eat"},
        {CustomerState::MoveOut, "MoveOut"},
        {CustomerState::MoveToMid, "MoveToMid"},
        {CustomerState::WaitGetGain, "WaitGetGain"},
        {CustomerState::MoveOut2, "MoveOut2"},
    };
};

}  // namespace fry
