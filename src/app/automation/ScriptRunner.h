// Plays the game from an automation script: frames, input, focus, clock, advertisements and dumps.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/automation/ScriptCommand.h"

namespace fry {

class Engine;
class HeadlessHost;
class GlRenderer;
class SdlGlWindow;

struct ScriptRunnerOptions {
    bool dev = false;  // cheat commands allowed
    // The wall clock at start (UTC milliseconds). The run keeps its own clock: it moves with the frames'
    // time and with `clock`, never with the real time, so a run is the same however fast it goes.
    int64_t clockStartMillis = 0;
    std::string finalScreenshot;  // written before the quit step at the end; empty: none
    int msaaSamples = 4;          // edge smoothing of the pictures (1: none)
};

class ScriptRunner {
public:
    enum class Outcome {
        Next,     // go on with the next line
        Quit,     // the script quit
        BadLine,  // the line cannot be carried out: exit 2
        Broken    // a picture could not be made or written: exit 1
    };

    // Output (dump and inspect lines) goes to `out`; logs keep going to standard error.
    ScriptRunner(Engine& engine, HeadlessHost& host, ScriptRunnerOptions options, std::ostream& out);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs the script line by line (so a program may feed it through a pipe and read the dumps as they
    // come). At its end, at `quit`, or when the game asks to quit, the quit step runs and 0 is returned; the
    // first bad line stops the run with a message naming its line and the reason, and 2 (1 when a picture
    // failed). The quit step is left out then, as when the process is killed.
    int Run(std::istream& script);

    // One command; on failure `error` says why.
    Outcome Execute(const ScriptCommand& cmd, std::string& error);

    // Advances whole frames of the fixed step (fewer when the game asks to quit), the clock keeping pace.
    void AdvanceFrames(int64_t frames);
    // The frames `seconds` of game time take at the fixed step.
    int64_t FramesFor(double seconds) const;

private:
    Outcome Tap(const std::string& path, std::string& error);
    Outcome Drag(const ScriptCommand& cmd);
    Outcome SteerAds(ScriptCommandKind kind, std::string& error);
    Outcome Cheat(const ScriptCommand& cmd, std::string& error);
    // Buys the world when it is on offer and the gold reaches its price, then travels there; refuses a world
    // that is not in the table, is being played, or is locked or too dear.
    Outcome CheatWorld(int id, std::string& error);
    Outcome CheatGuide(int step, std::string& error);
    Outcome CheatWindow(const std::string& name, std::string& error);
    // Runs frames until the dump field compares as asked (none when it already does); a bad line when it
    // still does not after the seconds given.
    Outcome Until(const ScriptCommand& cmd, std::string& error);
    // Draws the current state (no frame is run) and writes it as a PNG; the offscreen GL context is made on
    // the first picture. The picture's renderer stays with the runner, not the engine: the frames played
    // between pictures are not drawn.
    Outcome Screenshot(const std::string& file, std::string& error);
    void SyncClock(double unscaledTime);
    // The picture asked for on the command line, then the quit step; 1 when the picture failed.
    int Finish();

    Engine& m_engine;
    HeadlessHost& m_host;
    ScriptRunnerOptions m_options;
    std::ostream& m_out;
    int64_t m_clockShiftMillis = 0;  // the sum of the script's clock moves
    std::unique_ptr<SdlGlWindow> m_offscreen;
    std::unique_ptr<GlRenderer> m_pictureRenderer;  // made with m_offscreen, freed before it
};

}  // namespace fry
