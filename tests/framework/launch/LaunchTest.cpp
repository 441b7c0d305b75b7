// Tests of start-up and lifecycle: the start-up component's steps, the game-state switch, scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/ISingleton.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/core/Subscription.h"
#include "framework/launch/BattleMgr.h"
#include "framework/launch/CoDelegator.h"
#include "framework/launch/GameStateMgr.h"
#include "framework/launch/Launch.h"
#include "framework/launch/LaunchHooks.h"
#include "framework/launch/LoadSceneMgr.h"
#include "framework/launch/PlayerMgr.h"
#include "framework/window/WindowMgr.h"
#include "platform/core/LogCapture.h"
#include "platform/engine/Engine.h"

namespace fry {
namespace {

// Runs start-up, game-state switches and scene loads on an engine with its own small asset folder.
// Adding the Launch component does its set-up at once, while the managers listed in LaunchHooks
// and the switch to battle wait for the first frame. Focus changes and quitting are driven through
// the engine and watched through bus messages and the offlinePause hook. Scene loads pass through
// the Loading state before they reach the requested one. Singletons are destroyed with the
// fixture, so each test begins with new ones.
class LaunchTest : public ::testing::Test {
protected:
    LaunchTest() : m_engine(Config()) {}
    // A destructor's body runs before its members are destroyed, so the singletons go while the
    // engine still exists.
    ~LaunchTest() override { ISingleton::DestroyAllForTests(); }

    // Static because it is called to construct the engine member, before the fixture is complete.
    static EngineConfig Config() {
        EngineConfig cfg;
        cfg.savePath = ":memory:";
        cfg.assetRoot = std::string(FRYLINE_TEST_DATA) + "/launch";
        return cfg;
    }

    // Counts the messages and pause calls the lifecycle produces.
    struct Probe {
        int saves = 0;
        int starts = 0;
        std::vector<float> progress;
        void Save() { ++saves; }
        void Start() { ++starts; }
        void Progress(const LoadingProgressMsg& msg) { progress.push_back(msg.progress); }
    };

    Engine m_engine;
};

// No frame is run, so all that is checked here must already have happened inside AddComponent.
TEST_F(LaunchTest, CreationLogsTheVersionAndAddsItsHelpers) {
    LogCapture log;
    GameObject* go = m_engine.GetScene().CreateGameObject("Launch");
    go->AddComponent<Launch>();
    EXPECT_TRUE(log.Contains(LogLevel::Info, " TandoFrameWork Version:0.2.1"));
    EXPECT_NE(go->GetComponent<CoDelegator>(), nullptr);
    EXPECT_TRUE(go->Persistent());
    // Instance() finds the helper that Launch added and does not make a second one.
    EXPECT_EQ(CoDelegator::Instance(), go->GetComponent<CoDelegator>());
    EXPECT_EQ(m_engine.VSyncCount(), 0);
    EXPECT_TRUE(m_engine.KeepScreenOn());
}

TEST_F(LaunchTest, FirstFrameStartsManagersInOrderThenBattle) {
    std::vector<std::string> order;
    LaunchHooks& hooks = LaunchHooks::Instance();
    // The assignment replaces the whole list and has to come before the frame that runs it. The
    // PlayerMgr entry still calls the real Init besides noting its turn.
    hooks.managers = {{"A", [&] { order.push_back("A"); }}, {"PlayerMgr", [&] {
                                                                 order.push_back("PlayerMgr");
                                                                 PlayerMgr::Instance().Init();
                                                             }}};
    std::vector<bool> pauses;
    hooks.offlinePause = [&](bool p) { pauses.push_back(p); };
    LogCapture log;
    m_engine.GetScene().CreateGameObject("Launch")->AddComponent<Launch>();
    m_engine.Frame(1.f / 60.f);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "PlayerMgr"}));
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Battle);
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
    EXPECT_TRUE(PlayerMgr::Instance().canCtrl);
    EXPECT_EQ(pauses, std::vector<bool>{false});  // offline earnings are counted as play starts
    // The five tables are asked for in their order; none is there in this fixture.
    const std::vector<std::string> tables = {"boost", "world", "floor", "units", "mission"};
    // Moves on only when the next expected name appears, so other lines may lie between. Were
    // floor asked for ahead of world, it would be passed over, the index would stop at 2, and the
    // check against 5 would fail. The size test keeps the index inside the list once all five are
    // found.
    size_t at = 0;
    for (const auto& line : log.Lines())
        if (at < tables.size() && line.text == "Failed Load_RefData from refdata/" + tables[at]) ++at;
    EXPECT_EQ(at, tables.size());
    // The HUD windows have no templates yet: the window system's failure path.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "open window fail window is null BattleWindow"));
}

// Losing focus saves and pauses (1 save, true), gaining it just resumes (still 1, false), and
// quitting saves and pauses again (2, true). No frame is run, so the false comes from the focus
// change and not from the start of battle.
TEST_F(LaunchTest, LosingFocusSavesOnceGainingDoesNotQuitSaves) {
    Probe probe;
    Subscription save(SendType::SaveGame, &probe, &Probe::Save);
    std::vector<bool> pauses;
    LaunchHooks::Instance().offlinePause = [&](bool p) { pauses.push_back(p); };
    m_engine.GetScene().CreateGameObject("Launch")->AddComponent<Launch>();
    m_engine.SetFocus(false);
    EXPECT_EQ(probe.saves, 1);
    m_engine.SetFocus(true);
    EXPECT_EQ(probe.saves, 1);
    m_engine.Quit();
    EXPECT_EQ(probe.saves, 2);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true}));
}

// The error does not block the switch: StartBattle goes out both times, and the previous state
// becomes Battle as well.
TEST_F(LaunchTest, SwitchingToTheSameStateIsLoggedAndStillRuns) {
    Probe probe;
    Subscription start(SendType::StartBattle, &probe, &Probe::Start);
    GameStateMgr& gsm = GameStateMgr::Instance();
    gsm.SwitchState(GameState::Battle);
    // Opened after the first switch, so the error can only come from the second.
    LogCapture log;
    gsm.SwitchState(GameState::Battle);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The Same State, Please Check Code"));
    EXPECT_EQ(probe.starts, 2);
    EXPECT_EQ(gsm.preState, GameState::Battle);
}

// The value 9 is logged as undefined but still becomes the current state. Switching on to None
// must then work from there and leave no window open.
TEST_F(LaunchTest, UndefinedStateIsLoggedAndKept) {
    LogCapture log;
    GameStateMgr::Instance().SwitchState(static_cast<GameState>(9));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Undefined:9"));
    EXPECT_EQ(static_cast<int>(GameStateMgr::Instance().curState), 9);
    GameStateMgr::Instance().SwitchState(GameState::None);
    EXPECT_TRUE(WindowMgr::Instance().openList.empty());
}

// LoadScene returns with the state at Loading and one report of 0; the switch to Main waits for
// the next frame.
TEST_F(LaunchTest, AsynchronousSceneLoadReportsProgressThenSwitches) {
    Probe probe;
    Subscription progress(&probe, &Probe::Progress);
    m_engine.GetScene().CreateGameObject("Launch")->AddComponent<Launch>();
    LoadSceneMgr::Instance().LoadScene("Next", GameState::Main, false);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
    EXPECT_EQ(probe.progress, std::vector<float>{0.f});
    m_engine.Frame(1.f / 60.f);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    EXPECT_NE(m_engine.GetScene().FindPath("NextRoot"), nullptr);
    EXPECT_NE(m_engine.GetScene().FindPath("Launch"), nullptr);  // the start-up object survives loads
}

// Needs neither a frame nor the Launch component: the switch is complete when LoadScene returns.
// The previous state shows that this path goes through Loading too.
TEST_F(LaunchTest, SynchronousSceneLoadSwitchesAtOnce) {
    LoadSceneMgr::Instance().LoadScene("Next", GameState::GameOver, true);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::GameOver);
    EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Loading);
    EXPECT_NE(m_engine.GetScene().FindPath("NextRoot"), nullptr);
}

}  // namespace
}  // namespace fry
