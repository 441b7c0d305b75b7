// Clip events: order, loops, long frames, the deferred hand-out, receivers, and destruction meanwhile.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"

namespace fry {
namespace {

using Journal = std::vector<std::string>;

// A machine: Work plays once on a trigger (events given out of order, one at its very end); Loop repeats.
const char* kMachine = R"({
  "parameters": [{"name": "Work", "type": "Trigger"}],
  "states": [{"name": "Idle"}, {"name": "Work", "clip": "Work"}, {"name": "Loop", "clip": "Loop"}],
  "transitions": [
    {"from": "Idle", "to": "Work", "conditions": [{"parameter": "Work", "mode": "If"}]},
    {"from": "Work", "to": "Idle", "exitTime": 1}
  ],
  "clips": {
    "Work": {"duration": 1, "events": [{"time": 1, "name": "Done"}, {"time": 0.5, "name": "MechinePut"},
                                       {"time": 0.25, "name": "MechineTake"}]},
    "Loop": {"duration": 1, "loop": true,
             "events": [{"time": 0.75, "name": "Put"}, {"time": 0, "name": "Start"},
                        {"time": 0.25, "name": "Take"}]}
  }
})";

// Drives animators by hand, without an engine: Advance moves the state and queues events, and
// m_system.Step hands them to the listeners, which write "tag:event" into the shared journal.
// Tests use Frame for both steps together and call them separately when the queue between them
// matters.
class AnimatorEvents : public test::AnimatorFixture {
protected:
    // The machine begins in Idle, which has no clip, so nothing is raised until a test sets the
    // trigger or calls Play.
    void SetUp() override {
        m_machine = MakeAnimator(kMachine);
        m_listener = Listen(m_machine, "m");
    }
    // One update and the animation step after it; the events heard then.
    Journal Frame(Animator* a, float dt) {
        // Clearing first makes the result hold this frame's events alone; a test that calls Step
        // directly adds to what is already there.
        m_journal.clear();
        a->Advance(dt);
        m_system.Step(m_scene);
        return m_journal;
    }
    Animator* m_machine = nullptr;
    test::EventListener* m_listener = nullptr;
};

// ---- Order and repetition ----

TEST_F(AnimatorEvents, LoopingClipRaisesItsEventsInTimeOrderOnceEachLoop) {
    m_machine->Play("Loop");
    // The first quarter covers both 0 and 0.25, so it raises Start and Take. The fourth reaches 1,
    // which is time 0 of the next loop, and raises Start; the fifth then raises Take without
    // repeating Start.
    const std::vector<Journal> expected = {
        {"m:Start", "m:Take"}, {}, {"m:Put"}, {"m:Start"}, {"m:Take"}, {}, {"m:Put"}, {"m:Start"}};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Frame(m_machine, 0.25f), expected[i]) << "quarter " << i + 1;
}

TEST_F(AnimatorEvents, LongFrameRaisesEveryEventItPassedInOrder) {
    m_machine->Play("Loop");
    // From 0 to 2.5 the clip passes 0, 0.25, 0.75, 1, 1.25, 1.75, 2 and 2.25, which makes eight
    // events in one update.
    const Journal expected = {"m:Start", "m:Take", "m:Put",   "m:Start",
                              "m:Take",  "m:Put",  "m:Start", "m:Take"};
    EXPECT_EQ(Frame(m_machine, 2.5f), expected);
    EXPECT_EQ(Frame(m_machine, 0.25f), Journal{"m:Put"});  // the loop goes on where the long frame ended
    EXPECT_EQ(Frame(m_machine, 0.25f), Journal{"m:Start"});
}

TEST_F(AnimatorEvents, ClipThatDoesNotLoopRaisesEachEventOnceIncludingOneAtItsEnd) {
    m_machine->SetTrigger("Work");
    // The clip lists its events as 1, 0.5, 0.25, but they come in time order. The 5 s update
    // enters Work and plays to its end at 1; the exit to Idle is left for the next update.
    const Journal expected = {"m:MechineTake", "m:MechinePut", "m:Done"};
    EXPECT_EQ(Frame(m_machine, 5.f), expected);
    EXPECT_EQ(Frame(m_machine, 5.f), Journal{});  // back to Idle, which raises nothing
    EXPECT_EQ(m_machine->CurrentStateName(), "Idle");
}

TEST_F(AnimatorEvents, EventIsRaisedByTheUpdateThatReachesItsTimeExactly) {
    m_machine->SetTrigger("Work");
    // The steps add up to 0.125, 0.25, 0.5 and 1, all exact in binary, so each event time is met
    // exactly and not merely passed.
    EXPECT_EQ(Frame(m_machine, 0.125f), Journal{});
    EXPECT_EQ(Frame(m_machine, 0.125f), Journal{"m:MechineTake"});
    EXPECT_EQ(Frame(m_machine, 0.25f), Journal{"m:MechinePut"});
    EXPECT_EQ(Frame(m_machine, 0.5f), Journal{"m:Done"});
}

TEST_F(AnimatorEvents, SpeedFactorBringsEventsSooner) {
    m_machine->speed = 2.f;
    m_machine->SetTrigger("Work");
    // At speed 2 a step of 0.125 s moves the clip by 0.25, the time of MechineTake.
    EXPECT_EQ(Frame(m_machine, 0.125f), Journal{"m:MechineTake"});
    EXPECT_EQ(Frame(m_machine, 0.125f), Journal{"m:MechinePut"});
}

TEST_F(AnimatorEvents, PlayingAStateAgainRaisesItsStartEventsAgain) {
    // The second argument is a share of the clip's length: 0.5 of 1 s starts at 0.5, and the next
    // quarter reaches Put at 0.75.
    m_machine->Play("Loop", 0.5f);
    EXPECT_EQ(Frame(m_machine, 0.25f), Journal{"m:Put"});  // started half way: Start and Take are behind
    m_machine->Play("Loop");
    EXPECT_EQ(Frame(m_machine, 0.25f), (Journal{"m:Start", "m:Take"}));
}

// ---- The hand-out waits for the animation step ----

TEST_F(AnimatorEvents, EventsWaitInTheQueueUntilTheStep) {
    m_machine->Play("Loop");
    m_machine->Advance(0.25f);
    EXPECT_TRUE(m_journal.empty());
    // Start at 0 and Take at 0.25 are both queued by the one update.
    EXPECT_EQ(m_system.PendingEvents(), 2u);
    m_system.Step(m_scene);
    EXPECT_EQ(m_journal, (Journal{"m:Start", "m:Take"}));
    EXPECT_EQ(m_system.PendingEvents(), 0u);
}

TEST_F(AnimatorEvents, EventsRaisedByAHandlerWaitForTheNextStep) {
    Animator* other = MakeAnimator(kMachine, "Other");
    Listen(other, "o");
    other->Play("Loop");
    m_listener->onEvent = [&](std::string_view name) {
        // This queues two events for the other animator while Step is still handing out the
        // machine's, so the hand-out must cope with a queue that grows under it and leave the new
        // entries alone.
        if (name == "Start") other->Advance(0.25f);
    };
    m_machine->Play("Loop");
    EXPECT_EQ(Frame(m_machine, 0.25f), (Journal{"m:Start", "m:Take"}));
    EXPECT_EQ(m_system.PendingEvents(), 2u);
    m_system.Step(m_scene);
    // Step is called directly, so the journal still holds the machine's two events in front of the
    // other's.
    EXPECT_EQ(m_journal, (Journal{"m:Start", "m:Take", "o:Start", "o:Take"}));
}

// ---- Receivers ----

TEST_F(AnimatorEvents, EveryReceiverOnTheObjectHearsInComponentOrderAndNoOtherObject) {
    Listen(m_machine, "second");
    m_machine->gameObject().AddComponent<Component>();  // not a receiver: skipped
    Animator* other = MakeAnimator(kMachine, "Other");
    Listen(other, "o");
    m_machine->Play("Loop", 0.5f);
    EXPECT_EQ(Frame(m_machine, 0.25f), (Journal{"m:Put", "second:Put"}));
}

TEST_F(AnimatorEvents, DisabledReceiverAndInactiveObjectHearNothing) {
    test::EventListener* second = Listen(m_machine, "second");
    // A disabled component stays on the object but is passed over, so the journal shows just the
    // first listener.
    second->SetEnabled(false);
    m_machine->Play("Loop", 0.5f);
    EXPECT_EQ(Frame(m_machine, 0.25f), Journal{"m:Put"});

    m_machine->Advance(0.25f);  // queues Start
    // The event was queued while the object was active; whether it may be heard is decided at the
    // hand-out, not when it is raised.
    m_machine->gameObject().SetActive(false);
    m_journal.clear();
    m_system.Step(m_scene);
    EXPECT_TRUE(m_journal.empty());
}

TEST_F(AnimatorEvents, EventNoReceiverTakesIsWarnedOncePerName) {
    m_listener->accepts = {"Start"};
    m_machine->Play("Loop");
    LogCapture cap;
    // Eight quarters are two loops, so Take and Put are each raised twice and refused twice, yet
    // give one warning per name. Start is accepted and gives none.
    for (int i = 0; i < 8; ++i)
        Frame(m_machine, 0.25f);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "Animation event \"Take\" on \"Machine\" found no receiver"));
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "Animation event \"Put\" on \"Machine\" found no receiver"));
    EXPECT_EQ(cap.Count(LogLevel::Warning), 2);
}

TEST_F(AnimatorEvents, AnimatorWithoutSystemDropsItsEventsWithOneWarning) {
    GameObject* go = m_scene.CreateGameObject("Loose");
    // Added directly and not through MakeAnimator, so this animator has no system to queue its
    // events in.
    auto* a = go->AddComponent<Animator>();
    a->SetController(AnimatorController::Parse(kMachine, "Anim/Machine"));
    a->Play("Loop");
    LogCapture cap;
    a->Advance(0.25f);
    // The two updates pass five events, Start and Take and then Put, Start and Take, but the
    // warning comes once for the animator and not once per event.
    a->Advance(1.f);
    EXPECT_TRUE(cap.Contains(
        LogLevel::Warning,
        "Animator on \"Loose\" (Anim/Machine) has no animation system: its clip events are dropped"));
    EXPECT_EQ(cap.Lines().size(), 1u);
}

// ---- Destruction while events are handed out ----

TEST_F(AnimatorEvents, ComponentDestroyedByAnEarlierHandlerHearsNoMore) {
    test::EventListener* second = Listen(m_machine, "second");
    m_listener->onEvent = [&](std::string_view name) {
        // Destroy only marks the component until FlushDestroyed, so the hand-out itself must pass
        // over a marked receiver, even for the event being delivered right now.
        if (name == "Start") m_scene.Destroy(second);
    };
    m_machine->Play("Loop");
    EXPECT_EQ(Frame(m_machine, 0.25f), (Journal{"m:Start", "m:Take"}));
    m_scene.FlushDestroyed();
    EXPECT_EQ(Frame(m_machine, 0.5f), Journal{"m:Put"});
}

TEST_F(AnimatorEvents, ObjectDestroyedAtOnceByAHandlerHearsNoMoreAndOthersStillDo) {
    test::EventListener* second = Listen(m_machine, "second");
    (void)second;
    Animator* other = MakeAnimator(kMachine, "Other");
    Listen(other, "o");
    // The object is gone before the handler returns, so the hand-out must not touch the machine or
    // its remaining receivers after this call. From here on m_machine dangles, which is why the
    // test looks the object up by name at the end.
    m_listener->onEvent = [&](std::string_view) { m_scene.DestroyImmediate(&m_machine->gameObject()); };
    m_machine->Play("Loop");
    other->Play("Loop");
    m_machine->Advance(0.25f);
    other->Advance(0.25f);
    m_system.Step(m_scene);
    // The machine, its second listener and its Take went with the first handler.
    EXPECT_EQ(m_journal, (Journal{"m:Start", "o:Start", "o:Take"}));
    EXPECT_EQ(m_scene.FindByName("Machine"), nullptr);
}

TEST_F(AnimatorEvents, EventsOfAnObjectDestroyedBeforeTheirTurnAreDropped) {
    Animator* other = MakeAnimator(kMachine, "Other");
    Listen(other, "o");
    m_listener->onEvent = [&](std::string_view name) {
        // The other object's events are already queued behind the machine's. Marking it for
        // destruction is enough to drop them, since the flush comes after the step.
        if (name == "Start") m_scene.Destroy(&other->gameObject());
    };
    m_machine->Play("Loop");
    other->Play("Loop");
    m_machine->Advance(0.25f);
    other->Advance(0.25f);
    m_system.Step(m_scene);
    m_scene.FlushDestroyed();
    EXPECT_EQ(m_journal, (Journal{"m:Start", "m:Take"}));
    EXPECT_EQ(m_scene.FindByName("Other"), nullptr);
}

TEST_F(AnimatorEvents, EventsQueuedBeforeTheObjectWasDestroyedAreDropped) {
    m_machine->Play("Loop");
    m_machine->Advance(0.25f);
    m_scene.DestroyImmediate(&m_machine->gameObject());
    m_system.Step(m_scene);
    EXPECT_TRUE(m_journal.empty());
    // The dead object's entries leave the queue as well; they are not kept for a later step.
    EXPECT_EQ(m_system.PendingEvents(), 0u);
}

}  // namespace
}  // namespace fry
