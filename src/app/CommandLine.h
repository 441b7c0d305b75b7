// The program's command-line options: parsing, checking and the help text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/AdProvider.h"

namespace fry {

struct CommandLine {
    bool help = false;
    bool headless = false;
    int64_t frames = -1;  // frames to run, then exit; -1 = not given
    std::string savePath;
    std::optional<uint64_t> seed;
    float dt = 1.f / 60.f;
    int width = 540;
    int height = 960;
    std::string assetRoot;
    std::string screenshot;  // write the last frame here before exiting
    bool demo = false;       // the engine's show scene instead of the game
    std::string script;      // headless: the automation script to run; "-" reads standard input
    AdProvider ads = AdProvider::Simulated;
    std::optional<int64_t> clock;  // UTC seconds the wall clock shows at start
    bool dev = false;              // the script's cheat commands are allowed
    int msaa = 4;                  // edge smoothing samples of the drawn frame: 1 (none), 2 or 4

    // Parses argv; on a bad option returns nullopt and fills `error` with a message naming it.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string HelpText();
};

}  // namespace fry
