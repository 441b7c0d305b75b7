// The Animator inside the engine: made from a template, driven by game time, events in the frame's own step.
#include <gtest/gtest.h>

#include "../core/VecMatchers.h"
#include "AnimationTestSupport.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"

namespace fry {
namespace {

using Journal = std::vector<std::string>;

// Writes its frame steps into the journal beside the events it hears.
class FrameListener : public test::EventListener {
protected:
    // The journal pointer is used without a null check, so a test must set it before the first
    // frame reaches this component.
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
    void OnDestroy() override { journal->push_back("OnDestroy"); }
};

class AnimatorInEngine : public ::testing::Test {
protected:
    // The members are built before this body runs, so the engine already exists when the files are
    // written. That works because the template and its controller are read later, when MakeMachine
    // asks for them.
    AnimatorInEngine() {
        m_dir.Write("Prefab/Machine.json",
                    R"({"components": [{"type": "Animator", "controller": "Anim/Machine",
                                                               "speed": 2, "applyOnAwake": true}],
                                               "children": [{"name": "Arm"}]})");
        // The arm moves 8 units along z in one second, so its z is eight times the clip time. At
        // speed 2, two frames of 1/32 s bring the clip to exactly 0.125, where the event sits;
        // these fractions are exact in binary, so no rounding can push it into another frame.
        m_dir.Write("Anim/Machine.json", R"({"states": [{"name": "Work", "clip": "Work"}], "clips": {"Work": {
            "duration": 1, "loop": true,
            "curves": [{"path": "Arm", "property": "position",
                        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 8]}]}],
            "events": [{"time": 0.125, "name": "MechinePut"}]}}})");
    }
    static EngineConfig Config(const std::string& root) {
        EngineConfig cfg;
        cfg.savePath = ":memory:";
        cfg.assetRoot = root;
        return cfg;
    }
    // A template that does not load fails the expectation and gives null instead of being
    // dereferenced, so callers must check the result before using it.
    GameObject* MakeMachine() {
        TemplatePtr t = m_engine.Assets().LoadTemplate("Prefab/Machine");
        EXPECT_NE(t, nullptr);
        return t ? m_engine.GetScene().Instantiate(*t) : nullptr;
    }

    test::AnimScratchDir m_dir;
    Engine m_engine{Config(m_dir.Path())};
    Journal m_journal;
};

TEST_F(AnimatorInEngine, TemplateFieldsLoadTheControllerAndGameTimeTimesSpeedDrivesIt) {
    GameObject* machine = MakeMachine();
    ASSERT_NE(machine, nullptr);
    auto* animator = machine->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->speed, 2.f);
    ASSERT_NE(animator->Controller(), nullptr);
    EXPECT_EQ(animator->CurrentStateName(), "Work");

    m_engine.Time().SetTimeScale(0.5f);
    m_engine.Frame(1.f / 16.f);  // 1/32 s of game time, twice as fast: 1/16 of the clip
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.f / 16.f);
    // The clip stands at 1/16 s, and 8 * 1/16 is 0.5.
    EXPECT_THAT(machine->transform().Find("Arm")->LocalPosition(), test::VecNear(Vec3(0, 0, 0.5f), 1e-5f));
}

TEST_F(AnimatorInEngine, CopiesShareOneParsedController) {
    GameObject* a = MakeMachine();
    GameObject* b = MakeMachine();
    ASSERT_TRUE(a && b);
    // This compares pointers, so two equal controllers parsed separately would fail.
    EXPECT_EQ(a->GetComponent<Animator>()->Controller(), b->GetComponent<Animator>()->Controller());
}

TEST_F(AnimatorInEngine, EventsArriveAfterUpdatesRoutinesAndTweensAndBeforeDestruction) {
    GameObject* machine = MakeMachine();
    ASSERT_NE(machine, nullptr);
    auto* listener = machine->AddComponent<FrameListener>();
    listener->journal = &m_journal;
    listener->tag = "listener";
    // The handler takes the machine away: it goes in the same frame, after the event step.
    listener->onEvent = [&](std::string_view) { m_engine.GetScene().Destroy(machine); };

    m_engine.Frame(1.f / 32.f);  // clip at 1/16: the event at 1/8 is still ahead
    EXPECT_EQ(m_journal, (Journal{"Update", "LateUpdate"}));

    m_journal.clear();
    // The tween lasts 0.001 s, far less than the 1/32 s frame, so it completes within the next
    // frame and its mark shows where tweens run in relation to the event.
    m_engine.GetTweens().Value(0.f, 1.f, 0.001f, [](float) {}).OnComplete([&] {
        m_journal.push_back("tween");
    });
    m_engine.Frame(1.f / 32.f);  // clip at 1/8: the event is reached
    // OnDestroy comes last although the handler asks for destruction while the event is being
    // handed out, because Destroy defers the removal to a later part of the frame.
    EXPECT_EQ(m_journal, (Journal{"Update", "LateUpdate", "tween", "listener:MechinePut", "OnDestroy"}));
    EXPECT_EQ(m_engine.GetScene().FindByName("Machine"), nullptr);
}

TEST_F(AnimatorInEngine, AnimatorAddedByCodeUsesTheEnginesSystem) {
    GameObject* go = m_engine.GetScene().CreateGameObject("Worker");
    auto* animator = go->AddComponent<Animator>();
    EXPECT_EQ(animator->System(), &m_engine.Animation());
    EXPECT_TRUE(animator->LoadController("Anim/Machine"));
    // Asking the system again for the same path must give the very object the animator holds, not
    // a second parse.
    EXPECT_EQ(animator->Controller(), m_engine.Animation().LoadController("Anim/Machine").get());
}

}  // namespace
}  // namespace fry
