// A scope whose saves reach the file as one transaction: everything of one player action, or none of it.
#pragma once

#include "platform/prefs/PrefStore.h"

namespace fry {

// Begins a group of the store when made and ends it when gone (the outermost one commits).
class SaveGroup {
public:
    explicit SaveGroup(PrefStore& prefs) : m_prefs(prefs) { m_prefs.BeginGroup(); }
    ~SaveGroup() { m_prefs.EndGroup(); }
    SaveGroup(const SaveGroup&) = delete;
    SaveGroup& operator=(const SaveGroup&) = delete;

private:
    PrefStore& m_prefs;
};

}  // namespace fry
