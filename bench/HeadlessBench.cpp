// Speed of the headless game: a fresh world played for 10 minutes of game time by the automation runner.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "alloc/CountingAllocator.h"
#include "app/GameStartup.h"
#include "app/automation/ScriptRunner.h"
#include "framework/core/ISingleton.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSystem.h"
#include "platform/scene/Scene.h"

namespace {

constexpr double kGameSeconds = 600.0;
// The second half of the run counts its allocations: by then the fresh world's breeder walks its round and
// the start machine waits to be switched on.
constexpr double kSteadyFrom = 300.0;

// A fresh game from nothing (the managers, the bus and the save too), driven by the automation runner.
struct FreshGame {
    static std::unique_ptr<fry::Engine> Start(const std::string& navStoreFolder = {}) {
        fry::ISingleton::DestroyAllForTests();
        fry::EngineConfig cfg;
        cfg.savePath = ":memory:";
        cfg.seed = 7;
        cfg.navStoreFolder = navStoreFolder;
        auto engine = std::make_unique<fry::Engine>(cfg);
        fry::GameStartup::Install(*engine);
        fry::GameStartup::LoadFirstScene(*engine, fry::AdProvider::None);
        return engine;
    }
    static fry::ScriptRunnerOptions Options() {
        fry::ScriptRunnerOptions options;
        options.clockStartMillis = 1'800'000'000'000;
        return options;
    }
    FreshGame() = default;
    // The navigation mesh kept in (and read from) `navStoreFolder`, as the game keeps it between runs.
    explicit FreshGame(const std::string& navStoreFolder) : engine(Start(navStoreFolder)) {}
    std::unique_ptr<fry::Engine> engine = Start();
    fry::HeadlessHost host{*engine, fry::HeadlessHost::kDefaultStep};
    std::ostringstream out;
    fry::ScriptRunner runner{*engine, host, Options(), out};
};

// At the default step, without pictures; "x_realtime" is game seconds per real second: how many times faster
// than real time the game runs; "allocs_per_frame" the heap allocations of a steady frame.
void BM_FreshWorldTenMinutes(benchmark::State& state) {
    uint64_t steadyAllocations = 0;
    int64_t steadyFrames = 0;
    for (auto _ : state) {
        FreshGame game;  // a fresh game each time
        fry::ScriptRunner& runner = game.runner;
        runner.AdvanceFrames(runner.FramesFor(kSteadyFrom));
        const fry::AllocationCounter allocations;
        const int64_t frames = runner.FramesFor(kGameSeconds - kSteadyFrom);
        runner.AdvanceFrames(frames);
        steadyAllocations += allocations.Count();
        steadyFrames += frames;
        std::istringstream script("quit\n");
        benchmark::DoNotOptimize(runner.Run(script));
    }
    state.counters["x_realtime"] =
        benchmark::Counter(kGameSeconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["allocs_per_frame"] =
        static_cast<double>(steadyAllocations) / static_cast<double>(std::max<int64_t>(steadyFrames, 1));
}
BENCHMARK(BM_FreshWorldTenMinutes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fresh world's start-up alone: from an empty engine to the end of the first frames, in which the game
// loads its tables, builds the world's views and shows the factory (the first second of game time).
void BM_FreshWorldStartUp(benchmark::State& state) {
    for (auto _ : state) {
        FreshGame game;
        fry::ScriptRunner& runner = game.runner;
        runner.AdvanceFrames(runner.FramesFor(1.0));
        benchmark::DoNotOptimize(game.engine.get());
    }
}
BENCHMARK(BM_FreshWorldStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fresh world's navigation mesh built from its own floors and obstacles: the farm's pen and the
// restaurant, far apart. Argument 0 builds the whole grid at once, 1 the islands as the game does.
void BM_FreshWorldNavBuild(benchmark::State& state) {
    FreshGame game;
    game.runner.AdvanceFrames(game.runner.FramesFor(1.0));
    fry::NavGeometry geometry;
    for (const fry::NavArea* area : game.engine->GetScene().FindObjectsOfType<fry::NavArea>()) {
        fry::NavFloorQuad q;
        if (area->WorldQuad(q)) geometry.floors.push_back(q);
    }
    for (const fry::NavObstacle* obstacle : game.engine->GetScene().FindObjectsOfType<fry::NavObstacle>()) {
        fry::NavSolidBox b;
        if (obstacle->WorldBox(b)) geometry.boxes.push_back(b);
    }
    const fry::NavGridPlan plan = state.range(0) ? fry::NavGridPlan::Islands : fry::NavGridPlan::Whole;
    int grids = 0;
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(fry::NavMeshBuilder::BuildTileData(
            geometry, game.engine->GetNav().Settings(), plan, error, &grids));
    }
    state.counters["grids"] = grids;
}
BENCHMARK(BM_FreshWorldNavBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The templates the fresh world's start-up loads, each read from its file, parsed and checked (the ones it
// names loaded with it), then all freed: what start-up spends on templates outside their copies.
void BM_FreshWorldTemplates(benchmark::State& state) {
    FreshGame game;
    game.runner.AdvanceFrames(game.runner.FramesFor(1.0));
    fry::Engine& engine = *game.engine;
    const std::vector<std::string> paths = engine.Assets().CachedTemplatePaths();
    for (auto _ : state) {
        fry::AssetStore store(engine.Assets().Root(), &engine.Registry());
        for (const std::string& path : paths)
            benchmark::DoNotOptimize(store.LoadTemplate(path));
    }
    state.counters["templates"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_FreshWorldTemplates)->Unit(benchmark::kMillisecond)->UseRealTime();

// A folder of its own for the kept navigation mesh, emptied on request and removed at the end.
class NavStoreFolder {
public:
    NavStoreFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fry_bench_navstore_XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~NavStoreFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    NavStoreFolder(const NavStoreFolder&) = delete;
    NavStoreFolder& operator=(const NavStoreFolder&) = delete;
    const std::string& Path() const { return m_path; }
    void Empty() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(m_path, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }

private:
    std::string m_path;
};

// Runs the fresh world for `seconds` of game time each iteration, start-up included (and its `quit` if asked,
// as the ten minutes end), with the navigation mesh kept between runs: argument 0 a cold store (emptied
// before each run: the mesh is built and written), 1 a warm one (the mesh is read).
void RunFreshWorldWithNavStore(benchmark::State& state, double seconds, bool quit) {
    const NavStoreFolder folder;
    const bool warm = state.range(0) != 0;
    if (warm) FreshGame{folder.Path()}.runner.AdvanceFrames(1);
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            folder.Empty();
            state.ResumeTiming();
        }
        FreshGame game(folder.Path());
        fry::ScriptRunner& runner = game.runner;
        runner.AdvanceFrames(runner.FramesFor(seconds));
        if (quit) {
            std::istringstream script("quit\n");
            benchmark::DoNotOptimize(runner.Run(script));
        }
        benchmark::DoNotOptimize(game.engine.get());
    }
}

// The fresh world's start-up as the game makes it (to the end of the first game second).
void BM_FreshWorldStartUpNavStore(benchmark::State& state) {
    RunFreshWorldWithNavStore(state, 1.0, false);
}
BENCHMARK(BM_FreshWorldStartUpNavStore)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fresh world's ten minutes.
void BM_FreshWorldTenMinutesNavStore(benchmark::State& state) {
    RunFreshWorldWithNavStore(state, kGameSeconds, true);
    state.counters["x_realtime"] =
        benchmark::Counter(kGameSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FreshWorldTenMinutesNavStore)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
