// fryline_crashkill: kills the real game at its save writes and checks that every restart finds each action
// wholly kept or wholly lost, and a save that opens cleanly.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CrashKill.h"

namespace {

// Turns the command line into an Options record and hands it to the crash test, whose result
// becomes the exit code. Options not given keep their defaults; an unknown argument, or one that
// lacks its value, prints the usage and exits with 2 before any run starts.
void Usage() {
    std::fputs(
        "usage: fryline_crashkill [--quick | --random N] [--seed S] [--assets DIR] [--session FILE]\n"
        "                         [--workdir DIR]\n"
        "  --quick      kill the session at every one of its save writes (the default)\n"
        "  --random N   kill it N times at random moments of its run instead\n",
        stderr);
}

}  // namespace

int main(int argc, char** argv) {
    fry::crashkill::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the value it returns; with no argument left it gives null, so the option's
        // condition fails and the chain falls through to Usage.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* value = nullptr;
        if (arg == "--quick") {
            options.randomKills = 0;
        } else if (arg == "--random" && (value = next())) {
            options.randomKills = std::atoi(value);
        } else if (arg == "--seed" && (value = next())) {
            options.seed = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
        } else if (arg == "--assets" && (value = next())) {
            options.assets = value;
        } else if (arg == "--session" && (value = next())) {
            options.session = value;
        } else if (arg == "--workdir" && (value = next())) {
            options.workdir = value;
        } else {
            Usage();
            return 2;
        }
    }
    return fry::crashkill::Run(options);
}
