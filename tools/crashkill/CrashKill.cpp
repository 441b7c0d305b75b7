// The crash test: each run is a child process playing the real game; the parent only reads the saves.
#include "CrashKill.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "KillVfs.h"
#include "app/GameStartup.h"
#include "app/automation/ScriptParser.h"
#include "app/automation/ScriptRunner.h"
#include "platform/core/Log.h"
#include "platform/core/LogCapture.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/prefs/PrefStore.h"

namespace fry::crashkill {
namespace {

namespace fs = std::filesystem;

// Every key with its kind and value, as text that compares exactly.
using State = std::map<std::string, std::string>;

// The store as it was at the end of one frame of the reference run (where it changed), and the writes made up
// to then. Only these states may be found after a kill: anything else holds part of a frame's actions.
struct Commit {
    int64_t writes = 0;
    State state;
};

constexpr int64_t kClockMillis = 1'800'000'000'000;
// Save messages a sound restart never logs.
constexpr const char* kSaveComplaints[] = {"Prefs:", "LocalSave:", "CurrencyMgr:", "FactoryInfo:"};

State ReadState(const PrefStore& store) {
    State state;
    for (const std::string& key : store.Keys()) {
        const std::optional<PrefStore::Value> v = store.Get(key);
        if (!v) continue;
        switch (v->kind) {
            case PrefStore::Kind::Int:
                state[key] = "int " + std::to_string(v->i);
                break;
            case PrefStore::Kind::Float:
                state[key] = "float " + std::to_string(v->f);
                break;
            case PrefStore::Kind::String:
                state[key] = "text " + v->s;
                break;
        }
    }
    return state;
}

// The game's own log lines (its windows still being built say so at every start) would drown the verdicts.
void Quiet() {
    Log::SetSink([](LogLevel, const std::string&) {});
}

// A save as a returning player has it: the file exists and holds nothing yet.
void PrepareSave(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(path + suffix);
    PrefStore store;
    store.Open(path);
}

// Where the reference run looks at the store: each frame's end and each script line's end are the moments
// between two player actions.
struct Hooks {
    std::function<void(Engine&)> attach;
    std::function<void()> afterLine;
    std::function<void()> beforeQuit;
};

// Plays the script on the save in this process, line by line as the game's --script run does, then quits.
int PlaySession(const Options& options, const std::string& save, const std::string& script,
                const Hooks& hooks = {}) {
    Log::SetMinLevel(LogLevel::Error);
    EngineConfig cfg;
    cfg.savePath = save;
    cfg.assetRoot = options.assets;
    cfg.seed = options.seed;
    Engine engine(cfg);
    engine.Clock().SetFixed(kClockMillis);
    if (hooks.attach) hooks.attach(engine);
    GameStartup::Install(engine);
    if (!GameStartup::LoadFirstScene(engine, AdProvider::None)) return 3;
    HeadlessHost host(engine);
    ScriptRunnerOptions runOptions;
    runOptions.dev = true;
    runOptions.clockStartMillis = kClockMillis;
    std::ostringstream out;
    ScriptRunner runner(engine, host, runOptions, out);
    std::istringstream in(script);
    std::string line;
    for (int number = 1; !engine.QuitRequested() && std::getline(in, line); ++number) {
        const ScriptParser::Result parsed = ScriptParser::ParseLine(line, number);
        std::string error = parsed.error;
        if (!parsed.Ok()) return 2;
        if (!parsed.command) continue;
        const ScriptRunner::Outcome outcome = runner.Execute(*parsed.command, error);
        if (outcome == ScriptRunner::Outcome::BadLine || outcome == ScriptRunner::Outcome::Broken) {
            std::fprintf(stderr, "session line %d: %s\n", number, error.c_str());
            return 2;
        }
        if (hooks.afterLine) hooks.afterLine();
        if (outcome == ScriptRunner::Outcome::Quit) break;
    }
    if (hooks.beforeQuit) hooks.beforeQuit();
    engine.Quit();
    return 0;
}

// Runs body in a child process; its exit code, or -signal when a signal ended it.
template <class Body>
int InChild(Body body, pid_t* started = nullptr, const std::function<void(pid_t)>& whileRunning = {}) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1000;
    if (pid == 0) _exit(body());
    if (started) *started = pid;
    if (whileRunning) whileRunning(pid);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Figures {
    int kills = 0;
    int notKilled = 0;    // the run ended before the kill came
    int halfKept = 0;     // the save matched no state between two frames
    int lost = 0;         // a commit that had reached the file was missing
    int unreadable = 0;   // the save did not open cleanly
    int badRestarts = 0;  // the game, restarted on the save, complained about it or failed
};

class Checker {
public:
    Checker(const Options& options, std::string save, std::vector<Commit> commits)
        : m_options(options), m_save(std::move(save)), m_commits(std::move(commits)) {}

    // Checks the save a killed run left; expected is the commit it must match exactly, or none when any
    // commit of the reference run will do (a kill at a random moment).
    void Check(const std::string& what, std::optional<size_t> expected, Figures& figures) {
        LogCapture cap;
        PrefStore store;
        const bool opened = store.Open(m_save);
        const int complaints = cap.Count(LogLevel::Error) + cap.Count(LogLevel::Warning);
        const State state = ReadState(store);
        store.Close();
        if (!opened || complaints > 0) {
            ++figures.unreadable;
            std::printf("%s: the save did not open cleanly (%s)\n", what.c_str(),
                        cap.Lines().empty() ? "no store" : cap.Lines().front().text.c_str());
            return;
        }
        std::optional<size_t> found;
        for (size_t k = m_commits.size(); k-- > 0;)
            if (m_commits[k].state == state) {
                found = k;
                break;
            }
        if (!found) {
            ++figures.halfKept;
            std::printf("%s: the save holds a state between two frames (%zu keys)\n", what.c_str(),
                        state.size());
        } else if (expected && *found < *expected) {
            ++figures.lost;
            std::printf("%s: the save is that of commit %zu, but commit %zu had reached the file\n",
                        what.c_str(), *found, *expected);
        } else if (expected && *found > *expected) {
            ++figures.halfKept;
            std::printf("%s: the save holds commit %zu, which was never finished (%zu was the last)\n",
                        what.c_str(), *found, *expected);
        }
        Restart(what, figures);
    }

private:
    // The game started again on the save plays a second without a word about it.
    void Restart(const std::string& what, Figures& figures) {
        const std::string save = m_save;
        const Options options = m_options;
        const int rc = InChild([&] {
            LogCapture cap;
            const int played = PlaySession(options, save, "run 1\n");
            for (const auto& line : cap.Lines())
                for (const char* complaint : kSaveComplaints)
                    if (line.level == LogLevel::Error && line.text.rfind(complaint, 0) == 0) {
                        std::fprintf(stderr, "restart: %s\n", line.text.c_str());
                        return 20;
                    }
            return played;
        });
        if (rc != 0) {
            ++figures.badRestarts;
            std::printf("%s: the restarted game %s (%d)\n", what.c_str(),
                        rc == 20 ? "complained about its save" : "failed", rc);
        }
    }

    const Options& m_options;
    std::string m_save;
    std::vector<Commit> m_commits;
};

}  // namespace

int Run(const Options& given) {
    Options options = given;
    if (options.assets.empty()) options.assets = FRYLINE_ASSETS_DIR;
    if (options.session.empty()) options.session = FRYLINE_CRASH_SESSION;
    if (options.workdir.empty())
        options.workdir =
            (fs::temp_directory_path() / ("fryline-crashkill-" + std::to_string(getpid()))).string();
    fs::create_directories(options.workdir);
    const std::string script = ReadText(options.session);
    if (script.empty()) {
        std::fprintf(stderr, "fryline_crashkill: cannot read the session %s\n", options.session.c_str());
        return 2;
    }
    const std::string save = options.workdir + "/prefs.db";
    const std::string commitsFile = options.workdir + "/commits.jsonl";

    // The reference run: the state after each frame that changed it, and the writes made by then.
    PrepareSave(save);
    fs::remove(commitsFile);
    const auto started = std::chrono::steady_clock::now();
    const int refRc = InChild([&] {
        if (!InstallKillVfs(0)) return 4;
        std::ofstream out(commitsFile);
        State last;
        auto record = [&](const PrefStore& prefs) {
            State now = ReadState(prefs);
            if (now == last) return;
            last = std::move(now);
            nlohmann::json line = {{"writes", WritesSoFar()}, {"state", last}};
            out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
        };
        Quiet();
        Engine* playing = nullptr;
        Hooks hooks;
        hooks.attach = [&](Engine& engine) {
            playing = &engine;
            engine.SetFrameEndStep([&record, &engine] { record(engine.Prefs()); });
        };
        hooks.afterLine = [&] { record(playing->Prefs()); };
        // The quit step's saves, as they reach the file (before the log is folded into it).
        hooks.beforeQuit = [&] { playing->Prefs().SetCommitListener([&] { record(playing->Prefs()); }); };
        const int rc = PlaySession(options, save, script, hooks);
        out << nlohmann::json({{"total", WritesSoFar()}}).dump() << '\n';
        return rc;
    });
    const double refSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (refRc != 0) {
        std::fprintf(stderr, "fryline_crashkill: the reference run of the session failed (%d)\n", refRc);
        return 1;
    }
    std::vector<Commit> commits = {Commit{}};  // before any: the empty save
    int64_t totalWrites = 0;
    {
        std::ifstream in(commitsFile);
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json j = nlohmann::json::parse(line);
            if (j.contains("total")) {
                totalWrites = j["total"].get<int64_t>();
                continue;
            }
            commits.push_back(Commit{j["writes"].get<int64_t>(), j["state"].get<State>()});
        }
    }
    std::printf("reference run: %zu frames that changed the save, %lld save writes, %.2f s\n",
                commits.size() - 1, static_cast<long long>(totalWrites), refSeconds);

    Figures figures;
    Checker checker(options, save, commits);
    if (options.randomKills <= 0) {
        for (int64_t at = 1; at <= totalWrites; ++at) {
            PrepareSave(save);
            const int rc = InChild([&] {
                if (!InstallKillVfs(at)) return 4;
                Quiet();
                return PlaySession(options, save, script);
            });
            ++figures.kills;
            const std::string what = "kill at write " + std::to_string(at);
            if (rc != -SIGKILL) {
                ++figures.notKilled;
                std::printf("%s: the run was not killed (%d): the session does not write the same each run\n",
                            what.c_str(), rc);
                continue;
            }
            // Every commit whose writes were all made before the kill must be there; none after it.
            size_t expected = 0;
            for (size_t k = 0; k < commits.size(); ++k)
                if (commits[k].writes <= at - 1) expected = k;
            checker.Check(what, expected, figures);
        }
    } else {
        // The moments span a plain run of the session, start-up included.
        PrepareSave(save);
        const auto plainStart = std::chrono::steady_clock::now();
        InChild([&] {
            Quiet();
            return PlaySession(options, save, script);
        });
        const double plainSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - plainStart).count();
        std::mt19937 rng(options.seed);
        std::uniform_real_distribution<double> moment(0.0, plainSeconds);
        for (int n = 0; n < options.randomKills; ++n) {
            PrepareSave(save);
            const double after = moment(rng);
            const int rc = InChild(
                [&] {
                    Quiet();
                    return PlaySession(options, save, script);
                },
                nullptr,
                [after](pid_t pid) {
                    std::this_thread::sleep_for(std::chrono::duration<double>(after));
                    kill(pid, SIGKILL);
                });
            ++figures.kills;
            char what[64];
            std::snprintf(what, sizeof what, "kill %d at %.3f s", n + 1, after);
            if (rc != -SIGKILL) ++figures.notKilled;
            checker.Check(what, std::nullopt, figures);
        }
    }
    std::printf(
        "kills tried: %d (%d ended before the kill); actions half-kept: %d; committed actions lost: %d; "
        "saves "
        "unreadable: %d; restarts that complained: %d\n",
        figures.kills, figures.notKilled, figures.halfKept, figures.lost, figures.unreadable,
        figures.badRestarts);
    std::error_code ec;
    fs::remove_all(options.workdir, ec);
    const bool sound = figures.halfKept == 0 && figures.lost == 0 && figures.unreadable == 0 &&
                       figures.badRestarts == 0 && (options.randomKills > 0 || figures.notKilled == 0);
    return sound ? 0 : 1;
}

}  // namespace fry::crashkill
