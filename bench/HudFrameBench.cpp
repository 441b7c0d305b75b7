// Cost of the interface in the real game with the HUD open: its layout and draw lists each frame, and a whole
// frame, idle and with 20 coins flying to the balance.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "app/automation/InProcessGame.h"
#include "app/automation/ScriptRunner.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UISystem.h"
#include "ui/hud/FxCoinProxy.h"
#include "ui/hud/TopDataWindow.h"

namespace {

using namespace fry;

// The game after its guide, with the start machine and the first floor working and the HUD open.
struct HudGame {
    HudGame() {
        for (const char* line : {"frames 1", "tap Pool/World_1(Clone)/Factory/Lock_UI/Root",
                                 "tap Pool/World_1(Clone)/Factory/Lock_UI/Root", "cheat guide 3", "run 5"}) {
            std::string error;
            ok = ok && game.Do(line, error);
        }
    }
    int FlyingCoins() {
        int n = 0;
        for (FxCoinProxy* coin : game.engine().GetScene().FindObjectsOfType<FxCoinProxy>(false))
            if (coin->gameObject().ActiveInHierarchy()) ++n;
        return n;
    }
    // Twenty coins from the centre of the screen to the gold balance, when none are in flight.
    void KeepCoinsFlying() {
        if (FlyingCoins() > 0) return;
        Send::SendMsg(ShowFlyCoinMsg{CurrencyType::Gold, Vec3(270.f, 480.f, 0.f), 20, false});
    }

    InProcessGame game;
    bool ok = true;
};

// The interface's own step: the layout of every canvas and the draw lists, at 540x960.
void BM_HudInterfacePass(benchmark::State& state) {
    Log::SetMinLevel(LogLevel::Warning);
    HudGame game;
    if (!game.ok) state.SkipWithError("the game did not reach play");
    const bool coins = state.range(0) != 0;
    Engine& engine = game.game.engine();
    int64_t frame = 0;
    for (auto _ : state) {
        if (coins && (frame++ % 8) == 0) {
            state.PauseTiming();
            game.KeepCoinsFlying();
            engine.Frame(1.f / 60.f);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(engine.UI().BuildDrawLists(engine.GetScene(), 540, 960));
    }
    state.counters["coins"] = game.FlyingCoins();
    // Coins made in all: the pool hands landed ones out again.
    state.counters["coins_made"] =
        static_cast<double>(engine.GetScene().FindObjectsOfType<FxCoinProxy>(true).size());
    state.counters["objects"] = static_cast<double>(engine.GetScene().ObjectCount());
}
BENCHMARK(BM_HudInterfacePass)->Arg(0)->Arg(1)->ArgName("coins")->Unit(benchmark::kMicrosecond);

// A whole frame of the game with the HUD open, idle or with 20 coins in flight.
void BM_HudFrame(benchmark::State& state) {
    Log::SetMinLevel(LogLevel::Warning);
    HudGame game;
    if (!game.ok) state.SkipWithError("the game did not reach play");
    const bool coins = state.range(0) != 0;
    int minCoins = 20;
    for (auto _ : state) {
        if (coins) {
            state.PauseTiming();
            game.KeepCoinsFlying();
            minCoins = std::min(minCoins, game.FlyingCoins());
            state.ResumeTiming();
        }
        game.game.runner().AdvanceFrames(1);
    }
    state.counters["coins_min"] = coins ? minCoins : 0;
}
BENCHMARK(BM_HudFrame)->Arg(0)->Arg(1)->ArgName("coins")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
