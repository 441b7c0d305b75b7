// Reading and writing an UnlockState saved under its name.
#pragma once

#include <optional>
#include <string>

#include "economy/worlds/UnlockState.h"

namespace fry {

class SavedUnlockState {
public:
    // The state named under key; an absent key is Lock. A text that names no state (only outside changes to
    // the store make one) is logged and gives nothing: the caller then uses what a first run would, and
    // leaves the text alone until the state changes. firstRun names that value in the log line.
    static std::optional<UnlockState> Read(const std::string& key, UnlockState firstRun);
    static void Write(const std::string& key, UnlockState state);
};

}  // namespace fry
