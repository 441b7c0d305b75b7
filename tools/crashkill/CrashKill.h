// The crash test: a reference run of the session, then runs killed at its save writes or at random moments.
#pragma once

#include <string>

namespace fry::crashkill {

struct Options {
    int randomKills = 0;  // 0: kill at every save write of the session instead
    unsigned seed = 1;
    std::string assets;   // empty: the game's own asset folder
    std::string session;  // empty: the session shipped beside the tool
    std::string workdir;  // empty: a fresh folder under the system's temporary folder
};

// Prints each failure and the figures; 0 when every restart found every action whole and the save sound.
int Run(const Options& options);

}  // namespace fry::crashkill
