// A SQLite file layer over the system one that counts every write to any file and can kill the process at
// one.
#pragma once

#include <cstdint>

namespace fry::crashkill {

// Makes the counting layer SQLite's default for the rest of the process. With killAt > 0 the process
// SIGKILLs itself just before its killAt-th write (counted from 1), so that write and all after it never
// happen, as when the power goes or the system ends the game.
bool InstallKillVfs(int64_t killAt);
// Writes made through the layer so far.
int64_t WritesSoFar();

}  // namespace fry::crashkill
