// Cost of one frame of the real game with 0 to 4 floors built up (at 4 its busiest factory: 12 machines, 30
// pieces, 3 porters), then the whole world with the restaurant full (12 tables, 24 customers, 3 waiters).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "alloc/CountingAllocator.h"
#include "camera/CameraMgr.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/restaurant/RestaurantInfo.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/window/WindowMgr.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Screenshot.h"
#include "simulation/customers/CustomerMgr.h"
#include "simulation/customers/CustomerProxy.h"
#include "simulation/waiters/WaiterProxy.h"
#include "support/BusyFactory.h"

namespace {

using namespace fry;
using namespace fry::support;

enum class Drawing { None, Null, Gl };

// The most memory the process has held so far.
double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// CPU seconds all the process's threads have used so far.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// With FRYLINE_BENCH_PICTURES=DIR set, the GL cases leave pictures of what they drew: the factory as timed,
// then the restaurant (DIR/factory-msaaN.png, DIR/restaurant-msaaN.png), to look at beside the figures.
void TakePictures(Game& game, GlRenderer& gl, int64_t samples) {
    const char* dir = std::getenv("FRYLINE_BENCH_PICTURES");
    if (!dir || !*dir) return;
    const std::string suffix = "-msaa" + std::to_string(samples) + ".png";
    Screenshot(gl, std::string(dir) + "/factory" + suffix);
    CameraMgr& camera = CameraMgr::Instance();
    if (Camera* main = camera.MainCamera()) {
        camera.targetPos = camera.focusPos;  // where the restaurant's opening glides the camera
        camera.velocity = Vec3(0.f);
        main->transform().SetPosition(camera.targetPos);
    }
    game.runner->AdvanceFrames(1);
    Screenshot(gl, std::string(dir) + "/restaurant" + suffix);
}

void BM_BusyFactoryFrame(benchmark::State& state) {
    Log::SetMinLevel(LogLevel::Warning);
    const auto drawing = static_cast<Drawing>(state.range(0));
    const auto floors = static_cast<int>(state.range(1));
    Game game;
    if (const std::string why = BuildBusyFactory(game, floors); !why.empty()) {
        state.SkipWithError(("the busy factory was not reached: " + why).c_str());
        return;
    }
    Engine& engine = *game.engine;
    GlRenderer* gl = nullptr;
    if (drawing == Drawing::Null) engine.SetRenderer(std::make_unique<NullRenderer>());
    if (drawing == Drawing::Gl) {
        game.window = std::make_unique<SdlGlWindow>();
        GlRendererOptions options;
        options.msaaSamples = static_cast<int>(state.range(2));
        auto renderer = std::make_unique<GlRenderer>(options);
        if (!game.window->CreateOffscreen(engine.ScreenWidth(), engine.ScreenHeight()) || !renderer->Init()) {
            state.SkipWithError("no offscreen OpenGL ES context");
            return;
        }
        gl = renderer.get();
        engine.SetRenderer(std::move(renderer));
        game.runner->AdvanceFrames(1);  // meshes, textures and glyphs made before timing
        gl->Finish();
    }

    const int piecesBefore = BeltPieces(engine);
    const double goldBefore = CurrencyMgr::Instance().Gold();
    const AllocationCounter allocations;
    for (auto _ : state) {
        game.runner->AdvanceFrames(1);
        if (gl) gl->Finish();  // the time is the GPU's as well, not just the queueing
    }
    const auto frames = static_cast<double>(state.iterations());
    // The timed frame's, before the pictures draw other views.
    const double shapeVertices = gl ? static_cast<double>(gl->ShapeVertices()) : 0.0;
    if (gl) TakePictures(game, *gl, state.range(2));
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.Count()) / frames;
    // Game seconds per real second: the fixed step over the real time of a frame.
    state.counters["x_realtime"] =
        benchmark::Counter(game.host->Step(), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_mib"] = PeakResidentMiB();
    state.counters["pieces_start"] = piecesBefore;
    state.counters["pieces_end"] = BeltPieces(engine);
    state.counters["machines"] = ShownMachines();
    state.counters["porters"] = WorkingPorters(engine);
    state.counters["porters_waiting_at_belt"] = PortersIn(engine, WorkerState::Wait);
    const FactoryInfo& factory = *WorldMgr::Instance().GetCurWorldInfo()->factoryInfo;
    state.counters["piece_interval_s"] = factory.createTime;
    state.counters["raw_stored"] = factory.beltInfo().GetSaveCount(false);
    state.counters["cooked_stored"] = factory.beltInfo().GetSaveCount(true);
    // Gold the porters brought in per game second while timing: none once the fryer sends every piece to the
    // restaurant's storage, whose carriers come with the waiters.
    state.counters["gold_per_game_s"] =
        (CurrencyMgr::Instance().Gold() - goldBefore) / (frames * game.host->Step());
    state.counters["objects"] = static_cast<double>(engine.GetScene().ObjectCount());
    if (gl) state.counters["draw_calls"] = engine.DrawCallsLastFrame();
    if (gl) state.counters["shape_vertices"] = shapeVertices;
}
// Arguments: drawing (0 no renderer, as --headless runs; 1 the null renderer: the interface's draw lists are
// still built; 2 the GL renderer on the offscreen driver at 540x960) and the floors built (0 to 4).
// Arguments: drawing (0 no renderer, as --headless runs; 1 the null renderer: the interface's draw lists are
// still built; 2 the GL renderer on the offscreen driver at 540x960), the floors built (0 to 4), and the GL
// renderer's edge smoothing samples (1: none).
void FrameCases(benchmark::internal::Benchmark* b) {
    for (int floors = 0; floors <= kMaxFloors; ++floors)
        b->Args({static_cast<int>(Drawing::None), floors, 1});
    b->Args({static_cast<int>(Drawing::Null), kMaxFloors, 1});
    for (int samples : {1, 2, 4})
        b->Args({static_cast<int>(Drawing::Gl), kMaxFloors, samples});
}
BENCHMARK(BM_BusyFactoryFrame)
    ->ArgNames({"drawing", "floors", "msaa"})
    ->Apply(FrameCases)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0)
    ->UseRealTime();  // llvmpipe draws on its own threads

// The busy factory's GL frame at a phone's size (0: 540x960, 1: 1080x2340), with edge smoothing samples (1:
// none), with passes 1 each pass of the frame timed on its own (ms counters; the waits between passes make
// the whole frame slower, so its time is only read with passes 0), and with window 1 the upgrade window open
// over it (its dimmer over the whole screen).
void BM_BusyFactoryGlFrame(benchmark::State& state) {
    Log::SetMinLevel(LogLevel::Warning);
    const bool large = state.range(0) != 0;
    const bool passes = state.range(2) != 0;
    const bool window = state.range(3) != 0;
    Game game;
    if (const std::string why = BuildBusyFactory(game, kMaxFloors); !why.empty()) {
        state.SkipWithError(("the busy factory was not reached: " + why).c_str());
        return;
    }
    Engine& engine = *game.engine;
    engine.SetScreenSize(large ? 1080 : 540, large ? 2340 : 960);
    game.window = std::make_unique<SdlGlWindow>();
    GlRendererOptions options;
    options.msaaSamples = static_cast<int>(state.range(1));
    options.timePasses = passes;
    auto renderer = std::make_unique<GlRenderer>(options);
    if (!game.window->CreateOffscreen(engine.ScreenWidth(), engine.ScreenHeight()) || !renderer->Init()) {
        state.SkipWithError("no offscreen OpenGL ES context");
        return;
    }
    GlRenderer* gl = renderer.get();
    engine.SetRenderer(std::move(renderer));
    if (window) {
        if (!WindowMgr::Instance().GetWindow("UpgradeWindow")) {
            state.SkipWithError("the game has no upgrade window");
            return;
        }
        WindowMgr::Instance().OpenWindow("UpgradeWindow");
        game.Seconds(1.0);  // opened to its full size
    }
    game.runner->AdvanceFrames(2);  // meshes, textures and glyphs made, the layout settled at the new size
    gl->Finish();
    GlPassTimes sum;
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        game.runner->AdvanceFrames(1);
        gl->Finish();
        const GlPassTimes& t = gl->PassTimes();
        for (double GlPassTimes::*slot :
             {&GlPassTimes::clear, &GlPassTimes::opaque, &GlPassTimes::sky, &GlPassTimes::shadows,
              &GlPassTimes::transparent, &GlPassTimes::screen, &GlPassTimes::present})
            sum.*slot += t.*slot;
    }
    const auto frames = static_cast<double>(state.iterations());
    // The CPU time of all the process's threads, llvmpipe's included: steadier than the wall time on a
    // loaded machine, where the drawing threads wait for cores.
    state.counters["cpu_ms"] = (ProcessCpuSeconds() - cpuBefore) * 1e3 / frames;
    if (passes) {
        state.counters["clear_ms"] = sum.clear / frames;
        state.counters["opaque_ms"] = sum.opaque / frames;
        state.counters["sky_ms"] = sum.sky / frames;
        state.counters["shadows_ms"] = sum.shadows / frames;
        state.counters["transparent_ms"] = sum.transparent / frames;
        state.counters["screen_ms"] = sum.screen / frames;
        state.counters["present_ms"] = sum.present / frames;
    }
    state.counters["draw_calls"] = engine.DrawCallsLastFrame();
    if (const char* dir = std::getenv("FRYLINE_BENCH_PICTURES"); dir && *dir && !passes)
        Screenshot(*gl, std::string(dir) + (window ? "/window-" : "/factory-") +
                            std::to_string(engine.ScreenWidth()) + "x" +
                            std::to_string(engine.ScreenHeight()) + "-msaa" + std::to_string(state.range(1)) +
                            ".png");
}
BENCHMARK(BM_BusyFactoryGlFrame)
    ->ArgNames({"large", "msaa", "passes", "window"})
    ->ArgsProduct({{0, 1}, {1, 4}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();

// ---------------------------------------------------------------------------------------------------------
// The whole world at its fullest: the busy factory above, with all 12 tables bought, 24 customers in the
// restaurant and 3 waiters carrying six pieces each.

constexpr int kTables = 12;
constexpr int kWaiters = 3;
constexpr int kCustomers = 24;
// Where the camera looks at the restaurant while timing: over the tables.
const Vec3 kRestaurantViewAt{12.f, 13.7f, -19.f};
// Game seconds at most for the restaurant to fill up.
constexpr double kFillSeconds = 300.0;

int Present(Engine& engine, bool customers) {
    int count = 0;
    if (customers) {
        for (CustomerProxy* c : engine.GetScene().FindObjectsOfType<CustomerProxy>())
            if (c->state() != CustomerState::None) ++count;
    } else {
        for (WaiterProxy* w : engine.GetScene().FindObjectsOfType<WaiterProxy>())
            if (w->state != WorkerState::None) ++count;
    }
    return count;
}

std::string BuildFullWorld(Game& game) {
    if (std::string why = BuildBusyFactory(game, kMaxFloors); !why.empty()) return why;
    Engine& engine = *game.engine;
    RestaurantInfo& restaurant = *WorldMgr::Instance().GetCurWorldInfo()->restaurantInfo;
    CurrencyMgr& currency = CurrencyMgr::Instance();
    currency.SetGold(1e15);
    currency.SetDiamond(1e6);
    // The table lock panel, then the waiter panel up to its top level.
    while (SeatInfo* next = restaurant.GetNextFloor()) {
        if (!restaurant.CheckCanBuy()) return "a table cannot be bought";
        next->Unlock();
    }
    while (restaurant.CheckCanUpgrade())
        restaurant.Upgrade();
    if (restaurant.GetUnlockSeatCount() != kTables) return "not all twelve tables are bought";
    // The restaurant fills up: arrivals every 0.2 s with twelve tables, 24 at most inside.
    const int64_t maxFrames = game.runner->FramesFor(kFillSeconds);
    for (int64_t frame = 0; Present(engine, true) < kCustomers && frame < maxFrames; ++frame)
        game.runner->AdvanceFrames(1);
    if (const int n = Present(engine, true); n < kCustomers)
        return std::to_string(n) + " customers in the restaurant, not " + std::to_string(kCustomers);
    if (const int n = Present(engine, false); n != kWaiters)
        return std::to_string(n) + " waiters at work, not " + std::to_string(kWaiters);
    CameraMgr& camera = CameraMgr::Instance();
    if (Camera* main = camera.MainCamera()) {
        camera.targetPos = kRestaurantViewAt;
        camera.velocity = Vec3(0.f);
        main->transform().SetPosition(camera.targetPos);
    }
    return {};
}

void BM_FullWorldFrame(benchmark::State& state) {
    Log::SetMinLevel(LogLevel::Warning);
    const auto drawing = static_cast<Drawing>(state.range(0));
    Game game;
    if (const std::string why = BuildFullWorld(game); !why.empty()) {
        state.SkipWithError(("the full world was not reached: " + why).c_str());
        return;
    }
    Engine& engine = *game.engine;
    GlRenderer* gl = nullptr;
    if (drawing == Drawing::Null) engine.SetRenderer(std::make_unique<NullRenderer>());
    if (drawing == Drawing::Gl) {
        game.window = std::make_unique<SdlGlWindow>();
        auto renderer = std::make_unique<GlRenderer>();
        if (!game.window->CreateOffscreen(engine.ScreenWidth(), engine.ScreenHeight()) || !renderer->Init()) {
            state.SkipWithError("no offscreen OpenGL ES context");
            return;
        }
        gl = renderer.get();
        engine.SetRenderer(std::move(renderer));
        game.runner->AdvanceFrames(1);
        gl->Finish();
    }
    const double goldBefore = CurrencyMgr::Instance().Gold();
    const int arrivalsBefore = CustomerMgr::Instance().createCount();
    const AllocationCounter allocations;
    for (auto _ : state) {
        game.runner->AdvanceFrames(1);
        if (gl) gl->Finish();
    }
    const double shapeVertices = gl ? static_cast<double>(gl->ShapeVertices()) : 0.0;
    if (const char* dir = std::getenv("FRYLINE_BENCH_PICTURES"); gl && dir && *dir)
        Screenshot(*gl, std::string(dir) + "/full-restaurant.png");  // the view that was timed
    const double gameSeconds = static_cast<double>(state.iterations()) * game.host->Step();
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
    state.counters["customers"] = Present(engine, true);
    state.counters["waiters"] = Present(engine, false);
    state.counters["porters"] = WorkingPorters(engine);
    state.counters["machines"] = ShownMachines();
    state.counters["gold_per_game_s"] = (CurrencyMgr::Instance().Gold() - goldBefore) / gameSeconds;
    // With the restaurant full, as many leave as come in: how many it serves in a minute of play.
    state.counters["customers_per_min"] =
        (CustomerMgr::Instance().createCount() - arrivalsBefore) * 60.0 / gameSeconds;
    // Game seconds played per second of wall time (a rate over the timed frames).
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["objects"] = static_cast<double>(engine.GetScene().ObjectCount());
    if (gl) state.counters["draw_calls"] = engine.DrawCallsLastFrame();
    if (gl) state.counters["shape_vertices"] = shapeVertices;
}
// Argument: 0 simulation only (as --headless runs), 1 with the interface's draw lists, 2 the GL renderer on
// the offscreen driver at 540x960.
BENCHMARK(BM_FullWorldFrame)
    ->ArgName("drawing")
    ->Arg(static_cast<int>(Drawing::None))
    ->Arg(static_cast<int>(Drawing::Null))
    ->Arg(static_cast<int>(Drawing::Gl))
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
