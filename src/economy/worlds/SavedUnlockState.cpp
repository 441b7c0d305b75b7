// Saved unlock states: exact names only.
#include "economy/worlds/SavedUnlockState.h"

#include "framework/save/LocalSave.h"
#include "platform/core/Log.h"

namespace fry {

// Converts unlock states to and from their names in the store, so saved data does not depend on
// the enum's numbers. Read hands back nothing for an unknown name and leaves the choice of a
// replacement to the caller.
std::optional<UnlockState> SavedUnlockState::Read(const std::string& key, UnlockState firstRun) {
    // The default goes through the same name lookup as saved text, so an absent key needs no
    // branch of its own.
    const std::string text = LocalSave::GetString(key, EnumName(UnlockState::Lock));
    if (std::optional<UnlockState> state = EnumFromName<UnlockState>(text)) return state;
    Log::Error("The saved state \"" + text + "\" under " + key + " is not Lock, WaitUnlock or Unlock; " +
               EnumName(firstRun) + " is used");
    return std::nullopt;
}

void SavedUnlockState::Write(const std::string& key, UnlockState state) {
    LocalSave::SetString(key, EnumName(state));
}

}  // namespace fry
