// Choosing and making the rewarded-advertisement network.
#include "sdk/AdProvider.h"

#include "sdk/InstantAdProvider.h"
#include "sdk/NoAdProvider.h"
#include "sdk/SimulatedAdProvider.h"

namespace fry {

// Maps a command-line spelling to a network kind, and a kind to a new, still unbound network
// object that the caller owns.
std::optional<AdProvider> ParseAdProvider(std::string_view text) {
    return EnumFromName<AdProvider>(text);
}

std::unique_ptr<RewardedAdProvider> MakeRewardedAdProvider(AdProvider kind) {
    switch (kind) {
        case AdProvider::Instant:
            return std::make_unique<InstantAdProvider>();
        case AdProvider::None:
            return std::make_unique<NoAdProvider>();
        // Shares the return below with any value outside the enum, so the result is never null.
        case AdProvider::Simulated:
            break;
    }
    return std::make_unique<SimulatedAdProvider>();
}

}  // namespace fry
