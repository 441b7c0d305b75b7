// Speed of the headless game: a fresh world played for 10 minutes of game time by the automation runner.
#include <benchmark/benchmark.h>

#include <memory>
#include <ostream>
#include <sstream>

#include "app/GameStartup.h"
#include "app/automation/ScriptRunner.h"
#include "framework/core/ISingleton.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"

namespace {

constexpr double kGameSeconds = 600.0;

// At the default step, without pictures; "x_realtime" is game seconds per real second: how many times faster
// than real time the game runs.
void BM_FreshWorldTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh game each time: the managers, the bus and the save start from nothing.
        fry::ISingleton::DestroyAllForTests();
        fry::EngineConfig cfg;
        cfg.savePath = ":memory:";
        cfg.seed = 7;
        auto engine = std::make_unique<fry::Engine>(cfg);
        fry::GameStartup::Install(*engine);
        fry::GameStartup::LoadFirstScene(*engine, fry::AdProvider::None);
        fry::HeadlessHost host(*engine, fry::HeadlessHost::kDefaultStep);
        fry::ScriptRunnerOptions options;
        options.clockStartMillis = 1'800'000'000'000;
        std::ostringstream out;
        std::istringstream script("run 600\n");
        fry::ScriptRunner runner(*engine, host, options, out);
        benchmark::DoNotOptimize(runner.Run(script));
    }
    state.counters["x_realtime"] =
        benchmark::Counter(kGameSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FreshWorldTenMinutes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
