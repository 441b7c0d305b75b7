// Starts the program from its command line: builds the engine, the first scene and the host, and runs them.
#pragma once

#include "app/CommandLine.h"

namespace fry {

class Engine;

class App {
public:
    // The process exit code: 0 done, 1 could not start (no window, no renderer), 2 bad usage.
    static int Run(const CommandLine& cl);

private:
    static void BuildFirstScene(Engine& engine, const CommandLine& cl);
    static int RunHeadless(Engine& engine, const CommandLine& cl);
    static int RunWindowed(Engine& engine, const CommandLine& cl);
};

}  // namespace fry
