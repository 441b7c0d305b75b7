// Building the factory up through the panels' calls, and counting what it shows.
#include "support/BusyFactory.h"

#include "app/GameStartup.h"
#include "camera/CameraMgr.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/ISingleton.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "simulation/production/MachineProxy.h"
#include "simulation/production/ProductionProxy.h"
#include "simulation/views/WorldViewMgr.h"
#include "simulation/workers/WorkerMgr.h"

namespace fry::support {

namespace {

// The first level at which a floor shows its third machine.
constexpr int kThirdMachineLevel = 16;
// Porter level 11 is the first with three porters; 15 (the top) has all three carrying six.
constexpr int kPorterLevel = 15;
// Where the camera stands along the factory's lane while timing.
constexpr float kFactoryViewZ = 1.f;
// Game seconds for the line to fill and settle after a change, and to sample its piece count.
constexpr double kSettleSeconds = 90.0;
constexpr double kSampleSeconds = 30.0;

}  // namespace

Game::Game() {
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

Game::~Game() {
    // The renderer's GL objects go before their context.
    engine->SetRenderer(nullptr);
    if (window) window->Destroy();
    runner.reset();
    host.reset();
    engine.reset();
    ISingleton::DestroyAllForTests();
}

namespace {
FactoryView& Factory() {
    return WorldViewMgr::Instance().View()->factoryView;
}
}  // namespace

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
namespace {
double MeanBeltPieces(Game& game, double seconds) {
    const int64_t frames = game.runner->FramesFor(seconds);
    int64_t sum = 0;
    for (int64_t i = 0; i < frames; ++i) {
        game.runner->AdvanceFrames(1);
        sum += BeltPieces(*game.engine);
    }
    return static_cast<double>(sum) / static_cast<double>(frames);
}
}  // namespace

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
std::string BuildBusyFactory(Game& game, int floors) {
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
    for (int i = 0; i < floors; ++i) {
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

    // The line settles at the top rate. With every floor, if it then holds fewer than 30 pieces, the piece
    // interval is shortened so that the travel time of a piece covers 30 intervals.
    game.Seconds(kSettleSeconds);
    if (floors < kMaxFloors) {
        if (factory.GetUnlockCount() != floors) return "not " + std::to_string(floors) + " floors unlocked";
        return {};
    }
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

    if (factory.GetUnlockCount() != kMaxFloors) return "not all four floors are unlocked";
    if (const int shown = ShownMachines(); shown != kMaxFloors * kMachinesPerFloor)
        return std::to_string(shown) + " machines shown, not " +
               std::to_string(kMaxFloors * kMachinesPerFloor);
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

}  // namespace fry::support
