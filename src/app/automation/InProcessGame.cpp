// The real game inside a test or a benchmark.
#include "app/automation/InProcessGame.h"

#include "app/GameStartup.h"
#include "app/automation/ScriptParser.h"
#include "app/automation/ScriptRunner.h"
#include "framework/core/ISingleton.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/NullRenderer.h"

namespace fry {

// Builds a running game in dependency order and lets script lines drive it. Old managers go first,
// then the engine gets its in-memory save, the component types are installed before the first
// scene loads, and the runner comes last because it is given the engine, the host and `out`. Do
// parses and executes one line; Seconds advances frames directly.
InProcessGame::InProcessGame(const InProcessGameOptions& options) {
    ISingleton::DestroyAllForTests();
    EngineConfig cfg;
    cfg.savePath = ":memory:";
    cfg.seed = static_cast<uint64_t>(options.seed);
    m_engine = std::make_unique<Engine>(cfg);
    if (options.layoutEachFrame) m_engine->SetRenderer(std::make_unique<NullRenderer>());
    GameStartup::Install(*m_engine);
    GameStartup::LoadFirstScene(*m_engine, options.ads);
    m_host = std::make_unique<HeadlessHost>(*m_engine, HeadlessHost::kDefaultStep);
    ScriptRunnerOptions runnerOptions;
    runnerOptions.dev = options.dev;
    runnerOptions.clockStartMillis = options.clockStartMillis;
    m_runner = std::make_unique<ScriptRunner>(*m_engine, *m_host, runnerOptions, out);
}

InProcessGame::~InProcessGame() {
    // Reverse order of construction: the runner and host were made from the engine, so they go
    // before it, and the managers last.
    m_runner.reset();
    m_host.reset();
    m_engine.reset();
    ISingleton::DestroyAllForTests();
}

bool InProcessGame::Do(const std::string& line, std::string& error) {
    const ScriptParser::Result parsed = ScriptParser::ParseLine(line, 1);
    // A blank or comment-only line yields neither a command nor an error, hence the substitute
    // text.
    if (!parsed.command) {
        error = parsed.error.empty() ? "not a command" : parsed.error;
        return false;
    }
    return m_runner->Execute(*parsed.command, error) == ScriptRunner::Outcome::Next;
}

void InProcessGame::Seconds(double seconds) {
    m_runner->AdvanceFrames(m_runner->FramesFor(seconds));
}

}  // namespace fry
