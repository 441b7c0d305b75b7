// Cost of one frame of the real game at its busiest: the factory (12 machines, 30 pieces, 3 porters), then
// the whole world with the restaurant full (12 tables, 24 customers, 3 waiters).
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/GameStartup.h"
#include "app/automation/ScriptRunner.h"
#include "camera/CameraMgr.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/restaurant/RestaurantInfo.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/ISingleton.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SdlGlWindow.h"
#include "platform/scene/GameObject.h"
#include "simulation/customers/CustomerProxy.h"
#include "simulation/production/MachineProxy.h"
#include "simulation/production/ProductionProxy.h"
#include "simulation/views/WorldViewMgr.h"
#include "simulation/waiters/WaiterProxy.h"
#include "simulation/workers/WorkerMgr.h"
#include "simulation/workers/WorkerProxy.h"

namespace {

using namespace fry;

constexpr int kFloors = 4;
constexpr int kMachinesPerFloor = 3;
// The first level at which a floor shows its third machine.
constexpr int kThirdMachineLevel = 16;
// Porter level 11 is the first with three porters; 15 (the top) has all three carrying six.
constexpr int kPorterLevel = 15;
constexpr int kPorters = 3;
constexpr int kBeltPieces = 30;
// Where the camera stands along the factory's lane while timing.
constexpr float kFactoryViewZ = 1.f;
// Game seconds for the line to fill and settle after a change, and to sample its piece count.
constexpr double kSettleSeconds = 90.0;
constexpr double kSampleSeconds = 30.0;

enum class Drawing { None, Null, Gl };

// The real game, started as the program starts it and played by the automation runner's frame loop.
struct Game {
    Game() {
        ISingleton::DestroyAllForTests();
        EngineConfig cfg;
        cfg.savePath = ":memory:";
        cfg.seed = 7;
        engine = std::make_unique<Engine>(cfg);
        GameStartup::Install(*engine);
        GameStartup::LoadFirstScene(*engine, AdProvider::None);
        host = std::make_unique<HeadlessHost>(*engine, HeadlessHost::kDefaultStep);
        ScriptRunnerOptions options;
        options.clockStartMillis = 1'800'000'000'000;
        runner = std::make_unique<ScriptRunner>(*engine, *host, options, out);
    }
    ~Game() {
        // The renderer's GL objects go before their context.
        engine->SetRenderer(nullptr);
        if (window) window->Destroy();
        runner.reset();
        host.reset();
        engine.reset();
        ISingleton::DestroyAllForTests();
    }
    void Seconds(double s) { runner->AdvanceFrames(runner->FramesFor(s)); }

    std::ostringstream out;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<ScriptRunner> runner;
    std::unique_ptr<SdlGlWindow> window;
};

FactoryView& Factory() {
    return WorldViewMgr::Instance().View()->factoryView;
}

// Pieces between the start machine and the storage: on the belt segments (including those a machine holds
// out of sight), on the finish and the chutes, not yet counted into a storage.
int BeltPieces(Engine& engine) {
    FactoryView& view = Factory();
    const Transform* belt = view.productionRoot;
    const Transform* offset = view.beltView.GetOffsetRoot();
    int count = 0;
    for (ProductionProxy* piece : engine.GetScene().FindObjectsOfType<ProductionProxy>(true)) {
        const Transform& t = piece->gameObject().transform();
        if (piece->isSaved()) continue;
        if ((belt && t.IsChildOf(*belt)) || (offset && t.IsChildOf(*offset))) ++count;
    }
    return count;
}

// The mean number of pieces on the belt, sampled every frame while the game plays on.
double MeanBeltPieces(Game& game, double seconds) {
    const int64_t frames = game.runner->FramesFor(seconds);
    int64_t sum = 0;
    for (int64_t i = 0; i < frames; ++i) {
        game.runner->AdvanceFrames(1);
        sum += BeltPieces(*game.engine);
    }
    return static_cast<double>(sum) / static_cast<double>(frames);
}

int ShownMachines() {
    int shown = 0;
    for (const FloorView& floor : Factory().viewList) {
        if (!floor.IsBound()) continue;
        for (int k = 0; k < kMachinesPerFloor; ++k) {
            MachineProxy* machine = floor.GetMachine(k);
            if (machine && machine->gameObject().ActiveInHierarchy()) ++shown;
        }
    }
    return shown;
}

int WorkingPorters(Engine& engine) {
    int working = 0;
    for (WorkerProxy* porter : engine.GetScene().FindObjectsOfType<WorkerProxy>())
        if (porter->state != WorkerState::None) ++working;
    return working;
}

int PortersIn(Engine& engine, WorkerState wanted) {
    int count = 0;
    for (WorkerProxy* porter : engine.GetScene().FindObjectsOfType<WorkerProxy>())
        if (porter->state == wanted) ++count;
    return count;
}

// Builds the busy factory through the calls the panels make, paid with gold and diamonds; an empty string
// when the state is what the benchmark claims, otherwise why not.
std::string BuildBusyFactory(Game& game) {
    Engine& engine = *game.engine;
    game.Seconds(1.0);  // the start-up object runs the managers and starts play
    WorldInfo* world = WorldMgr::Instance().GetCurWorldInfo();
    if (!world || !WorldViewMgr::Instance().View()) return "the game did not start a world";
    FactoryInfo& factory = *world->factoryInfo;
    CarInfo& car = *world->carInfo;
    CurrencyMgr& currency = CurrencyMgr::Instance();

    // The factory lock panel: the start machine is free, the floors are bought in order.
    if (factory.StartLevel() == 0) factory.UnlockStart();
    currency.SetGold(1e15);
    for (int i = 0; i < kFloors; ++i) {
        FloorInfo* next = factory.GetNextFloor();
        if (!next || !factory.CheckCanBuy()) return "floor " + std::to_string(i + 1) + " cannot be bought";
        next->Unlock();
    }
    // The floor upgrade panels, up to the level step that shows the third machine.
    for (const auto& floor : factory.InfoList())
        while (floor->Level() < kThirdMachineLevel) {
            if (floor->CheckMax() || !floor->CheckCanUpgrade()) return "a floor cannot be upgraded";
            floor->Upgrade();
        }
    // The start machine's panel: its top level makes a piece every 1.5 s.
    while (factory.CheckCanUpgradeStart())
        factory.UpgradeStart();

    // The porter panel and the trucks' unlock and upgrade buttons, paid in diamonds.
    currency.SetDiamond(1e6);
    while (car.PorterLevel() < kPorterLevel) {
        if (!car.CheckCanUpgrade()) return "the porters cannot be upgraded";
        car.Upgrade();
    }
    for (const auto& truck : car.InfoList()) {
        if (truck->State() == UnlockState::WaitUnlock && truck->CheckCanUnlock()) truck->Unlock();
        if (truck->State() == UnlockState::Unlock && !truck->CheckMax() && truck->CheckCanUpgrade())
            truck->Upgrade();
    }

    currency.SetGold(0.0);  // from here on the gold shows what the porters deliver

    // The line settles at the top rate; if it then holds fewer than 30 pieces, the piece interval is
    // shortened so that the travel time of a piece covers 30 intervals.
    game.Seconds(kSettleSeconds);
    const double travelSeconds =
        MeanBeltPieces(game, kSampleSeconds) * static_cast<double>(factory.createTime);
    const auto wanted = static_cast<float>(travelSeconds / kBeltPieces);
    if (wanted < factory.createTime) factory.createTime = wanted;
    game.Seconds(kSettleSeconds);
    const double mean = MeanBeltPieces(game, kSampleSeconds);
    if (mean < kBeltPieces - 1.0 || mean > kBeltPieces + 1.0)
        return "the belt settles at " + std::to_string(mean) + " pieces, not " + std::to_string(kBeltPieces);
    // Timing starts at a frame with exactly 30 pieces on the belt.
    const int64_t maxFrames = game.runner->FramesFor(kSampleSeconds);
    for (int64_t frame = 0; BeltPieces(engine) != kBeltPieces && frame < maxFrames; ++frame)
        game.runner->AdvanceFrames(1);

    if (factory.GetUnlockCount() != kFloors) return "not all four floors are unlocked";
    if (const int shown = ShownMachines(); shown != kFloors * kMachinesPerFloor)
        return std::to_string(shown) + " machines shown, not " + std::to_string(kFloors * kMachinesPerFloor);
    if (WorkerMgr::Instance().workerList.size() != kPorters || WorkingPorters(engine) != kPorters)
        return std::to_string(WorkingPorters(engine)) + " porters in play, not " + std::to_string(kPorters);
    if (const int pieces = BeltPieces(engine); pieces != kBeltPieces)
        return std::to_string(pieces) + " pieces on the belt, not " + std::to_string(kBeltPieces);
    // The restaurant's opening glided the camera over to it; the frame timed is the factory's, as a player
    // who pans back sees it: over the middle floors, with the belt and the yard below.
    CameraMgr& camera = CameraMgr::Instance();
    if (Camera* main = camera.MainCamera()) {
        camera.targetPos = Vec3(0.f, camera.startPos.y, kFactoryViewZ);
        camera.velocity = Vec3(0.f);
        main->transform().SetPosition(camera.targetPos);
    }
    return {};
}

void BM_BusyFactoryFrame(benchmark::State& state) {
    Log::SetMinLevel(LogLevel::Warning);
    const auto drawing = static_cast<Drawing>(state.range(0));
    Game game;
    if (const std::string why = BuildBusyFactory(game); !why.empty()) {
        state.SkipWithError(("the busy factory was not reached: " + why).c_str());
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
        game.runner->AdvanceFrames(1);  // meshes, textures and glyphs made before timing
        gl->Finish();
    }

    const int piecesBefore = BeltPieces(engine);
    const double goldBefore = CurrencyMgr::Instance().Gold();
    for (auto _ : state) {
        game.runner->AdvanceFrames(1);
        if (gl) gl->Finish();  // the time is the GPU's as well, not just the queueing
    }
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
    state.counters["gold_per_game_s"] = (CurrencyMgr::Instance().Gold() - goldBefore) /
                                        (static_cast<double>(state.iterations()) * game.host->Step());
    state.counters["objects"] = static_cast<double>(engine.GetScene().ObjectCount());
    if (gl) state.counters["draw_calls"] = engine.DrawCallsLastFrame();
}
// Argument: 0 no renderer (as --headless runs), 1 the null renderer (the interface's draw lists are still
// built), 2 the GL renderer on the offscreen driver at 540x960.
BENCHMARK(BM_BusyFactoryFrame)
    ->ArgName("drawing")
    ->Arg(static_cast<int>(Drawing::None))
    ->Arg(static_cast<int>(Drawing::Null))
    ->Arg(static_cast<int>(Drawing::Gl))
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0)
    ->UseRealTime();  // llvmpipe draws on its own threads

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
    if (std::string why = BuildBusyFactory(game); !why.empty()) return why;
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
    for (auto _ : state) {
        game.runner->AdvanceFrames(1);
        if (gl) gl->Finish();
    }
    const double gameSeconds = static_cast<double>(state.iterations()) * game.host->Step();
    state.counters["customers"] = Present(engine, true);
    state.counters["waiters"] = Present(engine, false);
    state.counters["porters"] = WorkingPorters(engine);
    state.counters["machines"] = ShownMachines();
    state.counters["gold_per_game_s"] = (CurrencyMgr::Instance().Gold() - goldBefore) / gameSeconds;
    // Game seconds played per second of wall time (a rate over the timed frames).
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["objects"] = static_cast<double>(engine.GetScene().ObjectCount());
    if (gl) state.counters["draw_calls"] = engine.DrawCallsLastFrame();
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
