// The unlock state of every unlockable thing: worlds, floors, tables, trucks and the restaurant.
#pragma once

#include <cstdint>

#include "framework/core/EnumName.h"

namespace fry {

// Saved by name. WaitUnlock: offered for purchase; buying an item moves the next one of its row there.
enum class UnlockState : int32_t { Lock = 0, WaitUnlock = 1, Unlock = 2 };

template <>
struct EnumTraits<UnlockState> {
    static constexpr EnumEntry<UnlockState> kNames[] = {
        {UnlockState::Lock, "Lock"},
        {UnlockState::WaitUnlock, "WaitUnlock"},
        {UnlockState::Unlock, "Unlock"},
    };
};

}  // namespace fry
