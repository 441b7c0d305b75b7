// The real game inside another program (a test, a benchmark), started as fryline starts it and driven by
// script lines through the automation runner.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "sdk/AdProvider.h"

namespace fry {

class Engine;
class HeadlessHost;
class ScriptRunner;

struct InProcessGameOptions {
    int seed = 7;
    bool dev = true;  // cheat lines allowed
    // Lays out (and "draws" into nothing) every frame, as in a window.
    bool layoutEachFrame = true;
    long long clockStartMillis = 1'800'000'000'000;
    // How advertisements play: none by default; `Instant` completes each one at once (a playing bot).
    AdProvider ads = AdProvider::None;
};

// A fresh in-memory save; no frame is played until asked. Only one at a time: the game's managers are single
// instances, reset when one is made and when it goes.
class InProcessGame {
public:
    explicit InProcessGame(const InProcessGameOptions& options = {});
    ~InProcessGame();
    InProcessGame(const InProcessGame&) = delete;
    InProcessGame& operator=(const InProcessGame&) = delete;

    // One script line; false with `error` set when it is not a command or the runner refuses it.
    bool Do(const std::string& line, std::string& error);
    void Seconds(double seconds);

    Engine& engine() { return *m_engine; }
    ScriptRunner& runner() { return *m_runner; }
    // What dump and inspect lines printed.
    std::ostringstream out;

private:
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<HeadlessHost> m_host;
    std::unique_ptr<ScriptRunner> m_runner;
};

}  // namespace fry
