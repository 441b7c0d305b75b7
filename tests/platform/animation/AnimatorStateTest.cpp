// The Animator's states: transitions driven by parameters, exit times, any-state transitions, Play and speed.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"

namespace fry {
namespace {

// An agent: walks while its speed is up, carries while walking with a load, works on a trigger, cheers from
// any state. The states without clips last one second; "Work" lasts half a second.
const char* kAgent = R"({
  "parameters": [
    {"name": "speed", "type": "Float"},
    {"name": "carry", "type": "Bool"},
    {"name": "Work", "type": "Trigger"},
    {"name": "Cheer", "type": "Trigger"},
    {"name": "Again", "type": "Trigger"}
  ],
  "states": [{"name": "Idle"}, {"name": "Walk"}, {"name": "Carry"}, {"name": "Work", "clip": "Work"},
             {"name": "Cheer"}],
  "transitions": [
    {"from": "Idle", "to": "Walk",
     "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.1}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "speed", "mode": "Less", "threshold": 0.1}]},
    {"from": "Walk", "to": "Carry", "conditions": [{"parameter": "carry", "mode": "If"}]},
    {"from": "Carry", "to": "Walk", "conditions": [{"parameter": "carry", "mode": "IfNot"}]},
    {"from": "Idle", "to": "Work", "conditions": [{"parameter": "Work", "mode": "If"}]},
    {"from": "Work", "to": "Idle", "exitTime": 1},
    {"from": "Any", "to": "Cheer", "conditions": [{"parameter": "Cheer", "mode": "If"}]},
    {"from": "Any", "to": "Work", "canTransitionToSelf": true,
     "conditions": [{"parameter": "Again", "mode": "If"}]},
    {"from": "Cheer", "to": "Idle", "exitTime": 1}
  ],
  "clips": {"Work": {"duration": 0.5}}
})";

// At this step a one-second state takes 64 updates and the half-second "Work" clip 32, the counts
// behind the exit-time tests below.
constexpr float kFrame = 1.f / 64.f;  // exact in binary, so that sums of frames land on the keys

class AnimatorStates : public test::AnimatorFixture {
protected:
    // GoogleTest builds a new fixture for each test, so triggers and speeds set in one test never
    // reach the next. The agent starts in Idle, the first state listed, and the name "Worker"
    // appears in the warnings checked further down.
    void SetUp() override { m_agent = MakeAnimator(kAgent, "Worker"); }
    Animator* m_agent = nullptr;
};

// ---- Parameters ----

struct FloatCase {
    const char* label;
    // Entered with Play, so a row can start in Walk without first having to meet the condition
    // that leads there.
    const char* from;
    float speed;
    const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of FloatCase. Failures then show the label instead of raw bytes.
void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << c.label;
}

class AnimatorFloatCondition : public AnimatorStates, public ::testing::WithParamInterface<FloatCase> {};

TEST_P(AnimatorFloatCondition, GreaterAndLessCompareStrictly) {
    m_agent->Play(GetParam().from);
    m_agent->SetFloat("speed", GetParam().speed);
    // A single update decides each row: from Walk, 0.05 is less than 0.1 and leads to Idle, while
    // 0.1 itself leaves Walk as it is.
    m_agent->Advance(kFrame);
    EXPECT_EQ(m_agent->CurrentStateName(), GetParam().expected);
    EXPECT_EQ(m_agent->GetFloat("speed"), GetParam().speed);
}

// The rows at the threshold also fix the precision of the comparison. 0.1f is slightly larger than
// the double 0.1, so a threshold kept as a double would count as exceeded and start the walk.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorFloatCondition,
                         ::testing::Values(FloatCase{"AboveStartsWalking", "Idle", 0.5f, "Walk"},
                                           FloatCase{"AtThresholdIsNotAbove", "Idle", 0.1f, "Idle"},
                                           FloatCase{"BelowStopsWalking", "Walk", 0.05f, "Idle"},
                                           FloatCase{"AtThresholdIsNotBelow", "Walk", 0.1f, "Walk"}),
                         [](const auto& param) { return std::string(param.param.label); });

TEST_F(AnimatorStates, BoolTurnsCarryingOnAndOff) {
    m_agent->Play("Walk");
    // Needed to stay out of Idle: at the default speed of 0 the transition from Walk to Idle,
    // listed before the one to Carry, would hold as well.
    m_agent->SetFloat("speed", 1.f);
    m_agent->SetBool("carry", true);
    m_agent->Advance(kFrame);
    EXPECT_EQ(m_agent->CurrentStateName(), "Carry");
    EXPECT_TRUE(m_agent->GetBool("carry"));
    m_agent->Advance(kFrame);
    EXPECT_EQ(m_agent->CurrentStateName(), "Carry");  // a bool stays: nothing leaves while it holds
    m_agent->SetBool("carry", false);
    m_agent->Advance(kFrame);
    EXPECT_EQ(m_agent->CurrentStateName(), "Walk");
}

// Both conditions hold from the start, so the whole chain Idle, Walk, Carry is open. An update
// still takes one step of it, and Carry is reached in the second.
TEST_F(AnimatorStates, OneTransitionAtMostPerUpdate) {
    m_agent->SetFloat("speed", 1.f);
    m_agent->SetBool("carry", true);
    m_agent->Advance(kFrame);
    EXPECT_EQ(m_agent->CurrentStateName(), "Walk");
    m_agent->Advance(kFrame);
    EXPECT_EQ(m_agent->CurrentStateName(), "Carry");
}

TEST_F(AnimatorStates, TriggerIsUsedUpByTheTransitionItFires) {
    m_agent->SetTrigger("Work");
    // GetBool also reads triggers: true while one is pending, false once a transition has used it
    // or ResetTrigger has cleared it.
    EXPECT_TRUE(m_agent->GetBool("Work"));
    m_agent->Advance(kFrame);
    EXPECT_EQ(m_agent->CurrentStateName(), "Work");
    EXPECT_FALSE(m_agent->GetBool("Work"));
    // Back in Idle after the half-second clip, the used trigger does not fire again.
    for (int i = 0; i < 40; ++i)
        m_agent->Advance(kFrame);
    // The 40 updates last 0.625 s. Work already got 1/64 s in the update that entered it, so it
    // reaches its end after 31 more and leaves in the 32nd. The remaining eight run in Idle, where
    // a trigger still set would start Work again.
    EXPECT_EQ(m_agent->CurrentStateName(), "Idle");
}

TEST_F(AnimatorStates, TriggerWaitsUntilATransitionTakesIt) {
    m_agent->Play("Walk");
    m_agent->SetFloat("speed", 1.f);
    m_agent->SetTrigger("Work");
    m_agent->Advance(kFrame);
    EXPECT_EQ(m_agent->CurrentStateName(), "Walk");  // Walk has no way to Work
    EXPECT_TRUE(m_agent->GetBool("Work"));
    m_agent->SetFloat("speed", 0.f);
    // This update is spent on going from Walk to Idle. The trigger is still pending afterwards,
    // and the next update takes it from Idle to Work.
    m_agent->Advance(kFrame);
    EXPECT_EQ(m_agent->CurrentStateName(), "Idle");
    m_agent->Advance(kFrame);
    EXPECT_EQ(m_agent->CurrentStateName(), "Work");
    EXPECT_FALSE(m_agent->GetBool("Work"));
}

TEST_F(AnimatorStates, ResetTriggerTakesItBack) {
    m_agent->SetTrigger("Work");
    // The trigger is cleared before an update has seen it. Without this call the Advance below
    // would enter Work.
    m_agent->ResetTrigger("Work");
    m_agent->Advance(kFrame);
    EXPECT_EQ(m_agent->CurrentStateName(), "Idle");
}

TEST_F(AnimatorStates, UnknownOrMistypedParameterIsWarnedOnceAndChangesNothing) {
    LogCapture cap;
    m_agent->SetTrigger("Wrok");
    m_agent->SetTrigger("Wrok");
    m_agent->SetFloat("carry", 3.f);
    m_agent->SetBool("speed", true);
    // Reading a Float as a Bool gives false, and the count below shows that it adds no warning to
    // the one SetBool has already caused for the same parameter and type.
    EXPECT_FALSE(m_agent->GetBool("speed"));
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "Animator on \"Worker\" (Anim/Test): no parameter \"Wrok\""));
    EXPECT_TRUE(cap.Contains(
        LogLevel::Warning, "Animator on \"Worker\" (Anim/Test): parameter \"carry\" is a Bool, not a Float"));
    EXPECT_TRUE(cap.Contains(
        LogLevel::Warning, "Animator on \"Worker\" (Anim/Test): parameter \"speed\" is a Float, not a Bool"));
    // Five calls with a wrong name or type give three warnings: the repeated "Wrok" and the second
    // Bool access to "speed" are not reported again.
    EXPECT_EQ(cap.Count(LogLevel::Warning), 3);
    // The refused 3.f was not converted to true, and neither was the refused true turned into a
    // speed of 1.
    EXPECT_FALSE(m_agent->GetBool("carry"));
    EXPECT_EQ(m_agent->GetFloat("speed"), 0.f);
}

TEST_F(AnimatorStates, ParametersStartAtTheirDefaults) {
    // Uses its own Animator, since the agent's parameters declare no defaults. The values are read
    // without an Advance, so they must be in place as soon as the Animator is made.
    Animator* a = MakeAnimator(R"({"parameters": [{"name": "speed", "type": "Float", "default": 2.5},
                                                  {"name": "carry", "type": "Bool", "default": true}],
                                   "states": [{"name": "Idle"}]})");
    EXPECT_EQ(a->GetFloat("speed"), 2.5f);
    EXPECT_TRUE(a->GetBool("carry"));
}

// ---- Exit time ----

TEST_F(AnimatorStates, ExitTimeLeavesInTheUpdateAfterTheClipReachedIt) {
    m_agent->Play("Work");
    for (int i = 0; i < 32; ++i) {  // exactly the half-second clip
        m_agent->Advance(kFrame);
        ASSERT_EQ(m_agent->CurrentStateName(), "Work") << "update " << i;
    }
    // The 32nd update brings the clip to its end but does not leave it. The exit time is met by
    // the time earlier updates have reached, so the transition has to wait for the next one.
    EXPECT_FLOAT_EQ(m_agent->NormalizedTime(), 1.f);
    m_agent->Advance(kFrame);
    EXPECT_EQ(m_agent->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(m_agent->NormalizedTime(), 1.f / 64.f);  // Idle lasts one second; it began this update
}

// The exit point lies at 0.5, 1.5 and so on. Passing it opens the transition for the following
// update alone, and the condition has to hold in that update; otherwise the state waits for the
// next loop.
TEST_F(AnimatorStates, ExitTimeBelowOneOfALoopingStateOpensOncePerLoop) {
    Animator* a = MakeAnimator(R"({
      "parameters": [{"name": "stop", "type": "Bool"}],
      "states": [{"name": "Spin", "clip": "Spin"}, {"name": "Still"}],
      "transitions": [{"from": "Spin", "to": "Still", "exitTime": 0.5,
                       "conditions": [{"parameter": "stop", "mode": "If"}]}],
      "clips": {"Spin": {"duration": 1, "loop": true}}
    })");
    a->Advance(0.25f);
    a->Advance(0.5f);    // 0.25 -> 0.75 passes the exit point
    a->Advance(0.125f);  // the exit is open now, but "stop" is not set
    EXPECT_EQ(a->CurrentStateName(), "Spin");
    a->SetBool("stop", true);
    a->Advance(0.5f);   // 0.875 -> 1.375: the chance of the first loop has gone
    a->Advance(0.25f);  // 1.375 -> 1.625 passes the second loop's exit point
    EXPECT_EQ(a->CurrentStateName(), "Spin");
    // Passing 1.5 in the previous update opened the exit again, and this time "stop" is set, so
    // this update leaves.
    a->Advance(0.125f);
    EXPECT_EQ(a->CurrentStateName(), "Still");
}

// ---- Any state ----

TEST_F(AnimatorStates, AnyStateTransitionLeavesEveryStateAndComesFirst) {
    for (const char* state : {"Idle", "Walk", "Carry", "Work"}) {
        // Puts the agent back into a known state, as the round before left it in Cheer.
        m_agent->Play(state);
        m_agent->SetFloat("speed", 1.f);  // Idle would also go to Walk: the any-state transition wins
        m_agent->SetTrigger("Cheer");
        m_agent->Advance(kFrame);
        EXPECT_EQ(m_agent->CurrentStateName(), "Cheer") << "from " << state;
        EXPECT_FALSE(m_agent->GetBool("Cheer"));
    }
}

TEST_F(AnimatorStates, AnyStateTransitionSkipsItsOwnTargetUnlessAllowed) {
    m_agent->Play("Cheer");
    m_agent->SetTrigger("Cheer");
    m_agent->Advance(0.5f);
    EXPECT_EQ(m_agent->CurrentStateName(), "Cheer");
    EXPECT_FLOAT_EQ(m_agent->NormalizedTime(), 0.5f);  // not restarted
    // A transition that fires uses up its trigger, so a trigger still set shows that Cheer did not
    // lead into itself.
    EXPECT_TRUE(m_agent->GetBool("Cheer"));            // still waiting

    // Left pending, this trigger would take the agent from Work to Cheer in the next update, and
    // the restart of Work could not be observed.
    m_agent->ResetTrigger("Cheer");
    m_agent->Play("Work");
    m_agent->Advance(0.25f);
    m_agent->SetTrigger("Again");
    m_agent->Advance(kFrame);  // "Again" may lead back into Work: it starts over
    EXPECT_EQ(m_agent->CurrentStateName(), "Work");
    // The restart drops the old 0.25 s and the new run gets this update's time: 1/64 s of a 0.5 s
    // clip is 0.03125. Carried on, the clip would stand at 0.53125.
    EXPECT_FLOAT_EQ(m_agent->NormalizedTime(), kFrame / 0.5f);
}

// ---- Play ----

TEST_F(AnimatorStates, PlaySwitchesAtOnceAtTheGivenTime) {
    // The second argument is normalised time, so 0.5 means 0.25 s into this clip. The checks
    // follow without an Advance, because Play does not wait for an update.
    m_agent->Play("Work", 0.5f);
    EXPECT_TRUE(m_agent->IsInState("Work"));
    EXPECT_FALSE(m_agent->IsInState("Idle"));
    EXPECT_FLOAT_EQ(m_agent->NormalizedTime(), 0.5f);
    m_agent->Play("Work");  // the playing state starts over
    EXPECT_FLOAT_EQ(m_agent->NormalizedTime(), 0.f);
}

TEST_F(AnimatorStates, PlayOfAnUnknownStateIsWarnedOnceAndKeepsTheState) {
    LogCapture cap;
    m_agent->Play("Dance");
    m_agent->Play("Dance");
    // An unknown name must not stop the playing state or send the agent to some fallback state.
    EXPECT_EQ(m_agent->CurrentStateName(), "Idle");
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "Animator on \"Worker\" (Anim/Test): no state \"Dance\""));
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
}

// ---- Speed ----

struct SpeedCase {
    const char* label;
    float animatorSpeed;
    float dt;
    float expected;  // normalised time of the half-second "Work" clip, played at state speed 1
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.label;
}

class AnimatorSpeed : public AnimatorStates, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimatorSpeed, ScalesTheTimeThatPasses) {
    m_agent->speed = GetParam().animatorSpeed;
    // Starts the clip at 0, so the result comes from the one Advance below.
    m_agent->Play("Work");
    m_agent->Advance(GetParam().dt);
    EXPECT_FLOAT_EQ(m_agent->NormalizedTime(), GetParam().expected);
}

// The expected value is dt times speed divided by the clip's 0.5 s, with a negative speed or dt
// counted as 0. "Double" gives 0.125 * 2 / 0.5 = 0.5. No row reaches 1, where the exit to Idle
// would come into play.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorSpeed,
                         ::testing::Values(SpeedCase{"Normal", 1.f, 0.125f, 0.25f},
                                           SpeedCase{"Double", 2.f, 0.125f, 0.5f},
                                           SpeedCase{"Half", 0.5f, 0.125f, 0.125f},
                                           SpeedCase{"ZeroHolds", 0.f, 0.125f, 0.f},
                                           SpeedCase{"NegativeHolds", -1.f, 0.125f, 0.f},
                                           SpeedCase{"NegativeTimeHolds", 1.f, -0.125f, 0.f}),
                         [](const auto& param) { return std::string(param.param.label); });

TEST_F(AnimatorStates, StateSpeedMultipliesTheAnimatorSpeed) {
    Animator* a = MakeAnimator(R"({"states": [{"name": "Run", "clip": "Run", "speed": 1.5}],
                                   "clips": {"Run": {"duration": 1, "loop": true}}})");
    a->speed = 2.f;
    a->Advance(0.125f);
    // Both speeds multiply the step: 0.125 * 1.5 * 2 = 0.375 of the one-second clip.
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 0.375f);
}

TEST_F(AnimatorStates, TransitionsStillFireWhileTheAnimationHolds) {
    // This member scales the passing of time. The parameter "speed" set on the next line is a
    // separate value that drives the transition.
    m_agent->speed = 0.f;
    m_agent->SetFloat("speed", 1.f);
    m_agent->Advance(kFrame);
    EXPECT_EQ(m_agent->CurrentStateName(), "Walk");
    EXPECT_EQ(m_agent->NormalizedTime(), 0.f);
}

// ---- Disabling ----

TEST_F(AnimatorStates, ReactivatedObjectStartsOverUnlessToldToKeepItsState) {
    m_agent->SetFloat("speed", 1.f);
    m_agent->Advance(kFrame);
    ASSERT_EQ(m_agent->CurrentStateName(), "Walk");
    m_agent->gameObject().SetActive(false);
    m_agent->gameObject().SetActive(true);
    // Switching the object off and on discards both the state and the parameter values, so the
    // agent is back in Idle with its speed at the default of 0.
    EXPECT_EQ(m_agent->CurrentStateName(), "Idle");
    EXPECT_EQ(m_agent->GetFloat("speed"), 0.f);

    // The reset above has undone the walk, so the agent must reach Walk again before the second
    // round shows that state and parameters are both kept.
    m_agent->keepStateOnDisable = true;
    m_agent->SetFloat("speed", 1.f);
    m_agent->Advance(kFrame);
    m_agent->gameObject().SetActive(false);
    m_agent->gameObject().SetActive(true);
    EXPECT_EQ(m_agent->CurrentStateName(), "Walk");
    EXPECT_EQ(m_agent->GetFloat("speed"), 1.f);
}

}  // namespace
}  // namespace fry
