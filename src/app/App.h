// Starts the program from its command line: builds the engine, the first scene and the host, and runs them.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "app/CommandLine.h"

namespace fry {

class Engine;

class App {
public:
    // The process exit code: 0 done, 1 could not start (no window, no renderer) or draw a picture, 2 bad
    // usage or a bad script line. The whole program: a window it opened is left to the process's exit.
    static int Run(const CommandLine& cl);

private:
    static void BuildFirstScene(Engine& engine, const CommandLine& cl);
    static int RunHeadless(Engine& engine, const CommandLine& cl);
    static int RunScript(Engine& engine, const CommandLine& cl, int64_t clockStartMillis,
                         std::istream& script);
    static int RunWindowed(Engine& engine, const CommandLine& cl);
};

}  // namespace fry
