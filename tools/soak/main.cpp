// fryline_soak: hours of game time headless with the whole world running; memory and object counts sampled,
// so a leak or a pile-up shows as a column that keeps growing.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameStartup.h"
#include "app/automation/ScriptParser.h"
#include "app/automation/ScriptRunner.h"
#include "economy/currency/CurrencyMgr.h"
#include "framework/assets/ObjectPool.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/routine/Routines.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace {

// Runs the engine headless on a fixed time step and samples memory and object counts at even
// intervals of game time. The engine starts from a fixed clock, a setup script brings the game
// into the wanted state, and then frames and samples alternate, each sample printed as a table
// row. At the end the second half of the samples is compared with the first. The exit code is 0
// when every judged column stayed flat, 1 when one grew or the start failed, and 2 for bad
// options.
struct Sample {
    double hours = 0;
    double rssMb = 0;
    size_t objects = 0;
    size_t components = 0;
    int pooled = 0;  // objects under the pool's node: the worlds and every idle copy
    int tweens = 0;
    int routines = 0;
    double gold = 0;
};

// The second number in statm is the resident size in pages, so the first is read only to get past
// it. With pages of 4096 bytes, 25600 pages come to 100 MB. If the file cannot be read, the result
// is 0.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

Sample Take(fry::Engine& engine, double hours) {
    Sample s;
    s.hours = hours;
    s.rssMb = ResidentMb();
    s.objects = engine.GetScene().ObjectCount();
    s.components = engine.GetScene().ComponentCount();
    // Counts direct children only; without a pool node the column stays 0.
    if (const fry::Transform* pool = fry::ObjectPool::Instance().PoolTrans()) s.pooled = pool->ChildCount();
    s.tweens = engine.GetTweens().Count();
    s.routines = engine.GetRoutines().Count();
    s.gold = fry::CurrencyMgr::Instance().Gold();
    return s;
}

void Print(const Sample& s) {
    std::printf("| %6.2f | %8.1f | %7zu | %10zu | %6d | %6d | %8d | %.6g |\n", s.hours, s.rssMb, s.objects,
                s.components, s.pooled, s.tweens, s.routines, s.gold);
    // Flushed after each row so that a long run shows its progress through a pipe, and the rows so
    // far survive a crash.
    std::fflush(stdout);
}

// A count is flat when its second half never rises above what the first half reached.
template <class Get>
bool Flat(const std::vector<Sample>& samples, Get get, double slack) {
    // Compares the highest value of each half, so ups and downs within the first half's range do
    // not count as growth. With an odd number of samples the extra one falls in the second half:
    // 25 samples split into 12 and 13.
    double firstMax = 0, secondMax = 0;
    for (size_t i = 0; i < samples.size(); ++i)
        (i < samples.size() / 2 ? firstMax : secondMax) =
            std::max(i < samples.size() / 2 ? firstMax : secondMax, static_cast<double>(get(samples[i])));
    // For whole counts with no slack the 0.5 changes nothing: after a peak of 120, a later 120
    // passes and 121 fails. With a slack of 0.02, a peak of 200 MB allows up to 204.5 MB.
    return secondMax <= firstMax * (1.0 + slack) + 0.5;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

int main(int argc, char** argv) {
    double hours = 24;
    double sampleMinutes = 60;
    float dt = 1.f / 60.f;
    std::string assets = FRYLINE_ASSETS_DIR;
    // The process id keeps runs going on at the same time from sharing a save.
    std::string save = "/tmp/fryline-soak-" + std::to_string(getpid()) + ".db";
    // Options are read in pairs, so a lone last argument is never looked at here; the test on argc
    // below catches it.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const char* value = argv[i + 1];
        if (arg == "--hours")
            hours = std::atof(value);
        else if (arg == "--sample-minutes")
            sampleMinutes = std::atof(value);
        else if (arg == "--dt")
            dt = static_cast<float>(std::atof(value));
        else if (arg == "--assets")
            assets = value;
        else if (arg == "--save")
            save = value;
        else {
            std::fprintf(
                stderr,
                "usage: fryline_soak [--hours H] [--sample-minutes M] [--dt S] [--assets DIR] [--save P]\n");
            return 2;
        }
    }
    // The program's name plus whole pairs makes argc odd. Text that is not a number became 0
    // through atof and is refused with the other values that are not positive.
    if (argc % 2 == 0 || hours <= 0 || sampleMinutes <= 0 || dt <= 0) {
        std::fprintf(stderr, "fryline_soak: give each option one positive value\n");
        return 2;
    }
    fry::Log::SetMinLevel(fry::LogLevel::Warning);
    fry::EngineConfig cfg;
    cfg.savePath = save;
    cfg.assetRoot = assets;
    fry::Engine engine(cfg);
    const int64_t clock = 1'800'000'000'000;
    // Set before the game is installed and its first scene loaded, so start-up already sees the
    // fixed time. The script runner is given the same start below, and the two must agree.
    engine.Clock().SetFixed(clock);
    fry::GameStartup::Install(engine);
    if (!fry::GameStartup::LoadFirstScene(engine, fry::AdProvider::None)) return 1;
    fry::HeadlessHost host(engine, dt);
    fry::ScriptRunnerOptions options;
    options.dev = true;
    options.clockStartMillis = clock;
    std::ostringstream out;
    fry::ScriptRunner runner(engine, host, options, out);
    std::istringstream setup(ReadText(FRYLINE_SOAK_SETUP));
    // The setup's own quit step is not wanted: the lines are run one by one.
    std::string line;
    for (int number = 1; std::getline(setup, line); ++number) {
        const auto parsed = fry::ScriptParser::ParseLine(line, number);
        std::string error = parsed.error;
        // Any outcome but Next ends the run before sampling starts, with the setup line's number
        // in the message.
        if (parsed.command && runner.Execute(*parsed.command, error) != fry::ScriptRunner::Outcome::Next) {
            std::fprintf(stderr, "fryline_soak: setup line %d: %s\n", number, error.c_str());
            return 1;
        }
    }

    std::printf("| hours | RSS (MB) | objects | components | pooled | tweens | routines | gold |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    std::vector<Sample> samples;
    const int64_t framesPerSample = runner.FramesFor(sampleMinutes * 60.0);
    // Rounds to the nearest whole number of samples, so the run may differ a little from the hours
    // asked for: 1 hour at 25 minutes is 2.4, which becomes 2 samples and 50 minutes.
    const int sampleCount = static_cast<int>(hours * 60.0 / sampleMinutes + 0.5);
    // The state right after the setup is the first sample and counts towards the first half.
    samples.push_back(Take(engine, 0));
    Print(samples.back());
    for (int n = 1; n <= sampleCount && !engine.QuitRequested(); ++n) {
        runner.AdvanceFrames(framesPerSample);
        samples.push_back(Take(engine, n * sampleMinutes / 60.0));
        Print(samples.back());
    }
    // Counts get no slack, while resident memory may rise by 2 percent. Gold is printed but not
    // judged, as it is expected to change in play.
    const bool flat = Flat(
                          samples, [](const Sample& s) { return s.objects; }, 0.0) &&
                      Flat(
                          samples, [](const Sample& s) { return s.components; }, 0.0) &&
                      Flat(
                          samples, [](const Sample& s) { return s.pooled; }, 0.0) &&
                      Flat(
                          samples, [](const Sample& s) { return s.tweens; }, 0.0) &&
                      Flat(
                          samples, [](const Sample& s) { return s.routines; }, 0.0) &&
                      Flat(
                          samples, [](const Sample& s) { return s.rssMb; }, 0.02);
    std::printf("\n%s over %.1f hours of game time\n", flat ? "flat" : "GROWING", hours);
    engine.Quit();
    // SQLite's write-ahead log keeps two side files next to the database, so all three names are
    // removed, after the engine has been told to quit. A save named with --save is deleted too.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::remove((save + suffix).c_str());
    return flat ? 0 : 1;
}
