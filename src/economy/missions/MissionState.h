// Where a mission stands: waiting for its place, shown at its place, or done.
#pragma once

#include <cstdint>

#include "framework/core/EnumName.h"

namespace fry {

// Saved by name. A mission may reach Finish while still CanUse (purchases count before it is shown).
enum class MissionState : int32_t { CanUse = 0, InUse = 1, Finish = 2 };

template <>
struct EnumTraits<MissionState> {
    static constexpr EnumEntry<MissionState> kNames[] = {
        {MissionState::CanUse, "CanUse"},
        {MissionState::InUse, "InUse"},
        {MissionState::Finish, "Finish"},
    };
};

}  // namespace fry
