// Tests of the engine's frame: the order of its steps, focus and quit, and the headless host's fixed step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/prefs/PrefStore.h"
#include "platform/routine/Routines.h"
#include "platform/tween/Tweens.h"

namespace fry {
namespace {

// Drives a real engine for a few frames at a time and checks what its parts did. Components, a
// coroutine, a tween callback and the animation event step all append words to one shared list
// through this pointer, so comparing the list proves both which callbacks ran and in what order.
// The fixture points it at its own vector before each test body and resets it afterwards. Each
// engine is a local of its test body, so it is gone before the pointer becomes null.
std::vector<std::string>* g_log = nullptr;  // the journal of the test that runs now

class Journal : public Component {
public:
    std::string tag;
    bool destroyOnUpdate = false;

protected:
    void Update() override {
        g_log->push_back(tag + ".Update");
        if (destroyOnUpdate) scene().Destroy(&gameObject());
    }
    void LateUpdate() override { g_log->push_back(tag + ".LateUpdate"); }
    void OnDestroy() override { g_log->push_back(tag + ".OnDestroy"); }
    void OnApplicationFocus(bool focus) override { g_log->push_back(tag + (focus ? ".Focus" : ".Unfocus")); }
    void OnApplicationQuit() override { g_log->push_back(tag + ".Quit"); }
};

Routine LogAfterOneFrame() {
    // Started before the frame, the coroutine ends this wait within that same frame, so its word
    // lands after b.LateUpdate and before the tween's.
    co_await NextFrame();
    g_log->push_back("routine");
}

EngineConfig MemoryConfig() {
    EngineConfig cfg;
    cfg.savePath = ":memory:";
    return cfg;
}

class EngineFrameTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
};

TEST_F(EngineFrameTest, StepsRunInTheEngineOrder) {
    Engine engine(MemoryConfig());
    EXPECT_EQ(Engine::Current(), &engine);
    auto* a = engine.GetScene().CreateGameObject("a")->AddComponent<Journal>();
    a->tag = "a";
    a->destroyOnUpdate = true;
    auto* b = engine.GetScene().CreateGameObject("b")->AddComponent<Journal>();
    b->tag = "b";
    engine.GetRoutines().Start(LogAfterOneFrame());
    // The tween lasts 0.001 s and the frame 1/60 s (about 0.017 s), so it completes in the one
    // frame this test runs. With a duration longer than the frame, "tween" would be absent from
    // the list.
    engine.GetTweens().Value(0.f, 1.f, 0.001f, [](float) {}).OnComplete([] { g_log->push_back("tween"); });
    engine.SetAnimationEventStep([] { g_log->push_back("animation events"); });

    engine.Frame(1.f / 60.f);
    // "a" destroys itself in its update: it skips its late update and goes at the end of the frame.
    const std::vector<std::string> expected = {"a.Update", "b.Update",         "b.LateUpdate", "routine",
                                               "tween",    "animation events", "a.OnDestroy"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(engine.GetScene().FindByName("a"), nullptr);
    EXPECT_EQ(engine.Time().FrameCount(), 1);
}

TEST_F(EngineFrameTest, FocusChangesReachComponentsOnceAndQuitRunsOnce) {
    Engine engine(MemoryConfig());
    engine.GetScene().CreateGameObject("a")->AddComponent<Journal>()->tag = "a";
    engine.SetFocus(true);  // already focused: nothing to tell
    engine.SetFocus(false);
    engine.SetFocus(false);
    engine.SetFocus(true);
    engine.Quit();
    engine.Quit();
    // Six calls leave three entries: the first SetFocus(true), the repeated SetFocus(false) and
    // the second Quit change nothing and so add no word.
    const std::vector<std::string> expected = {"a.Unfocus", "a.Focus", "a.Quit"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(EngineFrameTest, HeadlessHostRunsFixedStepsAndStopsOnQuit) {
    Engine engine(MemoryConfig());
    HeadlessHost host(engine, 0.05f);
    // 1.0 s at 0.05 s a step makes 20 frames. The clock is compared with a tolerance because 0.05
    // has no exact binary value.
    EXPECT_EQ(host.RunSeconds(1.0), 20);
    EXPECT_NEAR(engine.Time().Time(), 1.0, 1e-5);
    EXPECT_FLOAT_EQ(engine.Time().DeltaTime(), 0.05f);
    EXPECT_EQ(host.RunFrames(600), 600);
    engine.RequestQuit();
    // The count returned is of frames really run: with a quit already requested it is 0, not 1.
    EXPECT_EQ(host.RunFrames(10), 0);
    host.SetStep(-1.f);  // refused: keeps the last good step
    EXPECT_FLOAT_EQ(host.Step(), 0.05f);
}

TEST_F(EngineFrameTest, SavesGoToTheConfiguredStore) {
    const std::string path = ::testing::TempDir() + "/fryline_engine_prefs.db";
    // A file left by an earlier run could already hold 42 and let the test pass without anything
    // being saved.
    std::remove(path.c_str());
    {
        // The inner block ends the engine's life before the store opens the same file, so the
        // value must have come through the file and not from memory. The fallback of 0 below
        // differs from 42, so a lost key fails.
        EngineConfig cfg;
        cfg.savePath = path;
        Engine engine(cfg);
        engine.Prefs().SetInt("answer", 42);
    }
    PrefStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("answer", 0), 42);
}

}  // namespace
}  // namespace fry
