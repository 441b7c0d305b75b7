// Which rewarded-advertisement network the facade uses on this machine, and making one by that choice.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "framework/core/EnumName.h"
#include "sdk/RewardedAdProvider.h"

namespace fry {

// Simulated: a stand-in network with a full-screen panel and a short load time. Instant: always loaded,
// rewards on the next frame without a panel (automation). None: never loaded.
enum class AdProvider : int32_t { Simulated = 0, Instant = 1, None = 2 };

template <>
struct EnumTraits<AdProvider> {
    static constexpr EnumEntry<AdProvider> kNames[] = {
        {AdProvider::Simulated, "simulated"},
        {AdProvider::Instant, "instant"},
        {AdProvider::None, "none"},
    };
};

// "simulated", "instant" or "none" (the spelling of the command line); anything else gives nothing.
std::optional<AdProvider> ParseAdProvider(std::string_view text);

std::unique_ptr<RewardedAdProvider> MakeRewardedAdProvider(AdProvider kind);

}  // namespace fry
