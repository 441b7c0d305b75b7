// The real game played headless with its factory built up to a number of floors, for benchmarks and tests.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "app/automation/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/SdlGlWindow.h"
#include "simulation/workers/WorkerProxy.h"

namespace fry::support {

constexpr int kMaxFloors = 4;
constexpr int kMachinesPerFloor = 3;
constexpr int kPorters = 3;
constexpr int kBeltPieces = 30;

// The real game, started as the program starts it and played by the automation runner's frame loop, on an
// in-memory save with a fixed seed.
struct Game {
    Game();
    ~Game();
    void Seconds(double s) { runner->AdvanceFrames(runner->FramesFor(s)); }

    std::ostringstream out;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<ScriptRunner> runner;
    std::unique_ptr<SdlGlWindow> window;  // for a caller that draws
};

// Pieces between the start machine and the storage, not yet counted into a storage.
int BeltPieces(Engine& engine);
int ShownMachines();
int WorkingPorters(Engine& engine);
int PortersIn(Engine& engine, WorkerState wanted);

// Builds the factory through the calls the panels make, paid with gold and diamonds: `floors` floors (0 to
// 4) bought and levelled to show three machines each, the start machine at its top level, the porters at
// theirs. With all four floors the line is then tuned to hold 30 pieces and the camera stands over the
// middle floors. An empty string when the state is what is claimed, otherwise why not.
std::string BuildBusyFactory(Game& game, int floors);

}  // namespace fry::support
