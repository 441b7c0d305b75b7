// Controller assets: what a sound file gives, every fault reported at its place, loading and caching.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/AssetStore.h"

namespace fry {
namespace {

// ---- A sound controller ----

TEST(AnimatorControllerRead, SoundControllerGivesItsParametersStatesClipsAndTransitions) {
    // The sample leans on order: "Walk" is the second state and the default, "carry" the second
    // parameter, and the events are written out of time order. The checks below can therefore tell
    // a name looked up properly from an index that merely happens to be 0, and a sorted list from
    // one that was only copied.
    const char* json = R"({
      "parameters": [
        {"name": "speed", "type": "Float", "default": 0.5},
        {"name": "carry", "type": "Bool", "default": true},
        {"name": "Work", "type": "Trigger"}
      ],
      "defaultState": "Walk",
      "states": [{"name": "Idle"}, {"name": "Walk", "clip": "Walk", "speed": 2}],
      "transitions": [
        {"from": "Walk", "to": "Idle", "exitTime": 0.75, "duration": 0.1,
         "conditions": [{"parameter": "speed", "mode": "Less", "threshold": 0.1}]},
        {"from": "Any", "to": "Walk", "canTransitionToSelf": true,
         "conditions": [{"parameter": "Work", "mode": "If"}, {"parameter": "carry", "mode": "IfNot"}]}
      ],
      "clips": {"Walk": {"duration": 0.5, "loop": true,
        "curves": [{"path": "Arm/Hand", "property": "rotation",
                    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 90, 0]}]}],
        "events": [{"time": 0.4, "name": "Step"}, {"time": 0.1, "name": "Lift"},
                   {"time": 0.4, "name": "Drop"}]}}
    })";
    // Capturing starts before the parse, because the test also requires that a sound file logs no
    // line at all, warnings included.
    LogCapture cap;
    auto c = AnimatorController::Parse(json, "Anim/Agent");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(cap.Lines().empty());
    // The second argument of Parse is kept unchanged as the controller's path. The fault tests
    // below see the same text inside their error lines.
    EXPECT_EQ(c->path, "Anim/Agent");

    // The sizes are asserted, not just expected, so that a short list ends the test here and the
    // indexing below never runs past its end.
    ASSERT_EQ(c->parameters.size(), 3u);
    EXPECT_EQ(c->parameters[0].type, AnimatorParameterType::Float);
    // The float comparisons in this test are exact. 0.5 has an exact binary form, while 0.1 below
    // must arrive as the same float that the literal 0.1f gives.
    EXPECT_EQ(c->parameters[0].defaultFloat, 0.5f);
    EXPECT_EQ(c->parameters[1].type, AnimatorParameterType::Bool);
    EXPECT_TRUE(c->parameters[1].defaultBool);
    EXPECT_EQ(c->parameters[2].type, AnimatorParameterType::Trigger);

    ASSERT_EQ(c->states.size(), 2u);
    // States refer to each other by index into the list in file order. "Walk" is second, so the
    // default is 1, which the fallback to the first state could not produce.
    EXPECT_EQ(c->defaultState, 1);
    // A state may leave out its clip. "Idle" does, and StateClip then answers null without making
    // the file faulty.
    EXPECT_EQ(c->StateClip(0), nullptr);
    ASSERT_NE(c->StateClip(1), nullptr);
    EXPECT_EQ(c->states[1].speed, 2.f);

    // A transition is stored with the state it leaves, so the one from "Walk" sits in states[1],
    // and its target "Idle" has become index 0.
    ASSERT_EQ(c->states[1].transitions.size(), 1u);
    const AnimatorTransition& out = c->states[1].transitions[0];
    EXPECT_EQ(out.to, 0);
    // Whether an exit time was given is kept apart from its value, so that an absent one can be
    // told from an exitTime of 0.
    EXPECT_TRUE(out.hasExitTime);
    EXPECT_EQ(out.exitTime, 0.75f);
    EXPECT_EQ(out.duration, 0.1f);
    ASSERT_EQ(out.conditions.size(), 1u);
    EXPECT_EQ(out.conditions[0].mode, ConditionMode::Less);
    EXPECT_EQ(out.conditions[0].threshold, 0.1f);

    // A transition from "Any" belongs to no single state. It goes into the controller's own list,
    // which is why states[1] above holds one transition and not two.
    ASSERT_EQ(c->anyTransitions.size(), 1u);
    EXPECT_TRUE(c->anyTransitions[0].canTransitionToSelf);
    // The "Any" transition has no exitTime key, and its two conditions are enough to make it valid
    // without one.
    EXPECT_FALSE(c->anyTransitions[0].hasExitTime);
    ASSERT_EQ(c->anyTransitions[0].conditions.size(), 2u);
    // Conditions name their parameter in the file but hold its index once parsed: "carry" is the
    // second parameter, so 1.
    EXPECT_EQ(c->anyTransitions[0].conditions[1].parameter, 1);
    EXPECT_EQ(c->anyTransitions[0].conditions[1].mode, ConditionMode::IfNot);

    // The dereference relies on the ASSERT_NE on StateClip(1) above, which has already ended the
    // test if the clip is null.
    const AnimationClip& walk = *c->StateClip(1);
    EXPECT_TRUE(walk.loop);
    ASSERT_EQ(walk.curves.size(), 1u);
    EXPECT_EQ(walk.curves[0].path, "Arm/Hand");
    EXPECT_EQ(walk.curves[0].property, CurveProperty::Rotation);
    // Events come sorted by time; at equal times the authored order stays.
    ASSERT_EQ(walk.events.size(), 3u);
    // Authored as Step 0.4, Lift 0.1, Drop 0.4, the events must read Lift, Step, Drop. A sort that
    // is not stable could swap Step and Drop, and handlers would then hear them in the wrong
    // order.
    EXPECT_EQ(walk.events[0].name, "Lift");
    EXPECT_EQ(walk.events[1].name, "Step");
    EXPECT_EQ(walk.events[2].name, "Drop");
}

// The names run against the alphabet on purpose: the first state in the file is "B" at index 0,
// while picking the alphabetically first one, "A", would give 1.
TEST(AnimatorControllerRead, WithoutDefaultStateTheFirstStateStarts) {
    auto c = AnimatorController::Parse(R"({"states": [{"name": "B"}, {"name": "A"}]})", "Anim/T");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->defaultState, 0);
}

// ---- Faults ----

struct FaultCase {
    // Becomes the last part of the test's name through the lambda at the end of the case list. It
    // must therefore be unique among the cases and made of letters, digits and underscores only,
    // or gtest refuses the suite.
    const char* label;
    // The text of a whole controller file, with exactly one fault in it, because the test counts
    // the error lines.
    const char* json;
    // Holds only what follows "Animation controller Anim/Bad ", which the test puts in front. It
    // starts with the place: a JSON pointer, the top level, or a line and column when the text
    // itself cannot be read.
    const char* message;  // the one error line expected
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of FaultCase.
// Without it a failing case would be printed as the raw bytes of the struct instead of its label.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.label;
}

class AnimatorControllerFault : public ::testing::TestWithParam<FaultCase> {};

// Runs once for each case in the list below. A null result alone would not do, since a file can be
// refused for another reason than the one under test, so the message is compared as well.
TEST_P(AnimatorControllerFault, IsLoggedOnceAtItsPlaceAndNothingLoads) {
    LogCapture cap;
    EXPECT_EQ(AnimatorController::Parse(GetParam().json, "Anim/Bad"), nullptr);
    // If the message is missing, the first captured line is printed to show what was reported
    // instead. The check for an empty log comes first because front() must not be called on an
    // empty list.
    EXPECT_TRUE(
        cap.Contains(LogLevel::Error, std::string("Animation controller Anim/Bad ") + GetParam().message))
        << (cap.Lines().empty() ? std::string("nothing logged") : cap.Lines().front().text);
    // Exactly one error: a fault must not drag further complaints behind it, such as a second one
    // about the same key.
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

// A state, parameters and a clip that the transition cases build on.
#define FRY_BASE                                                                                \
    R"("parameters": [{"name": "speed", "type": "Float"}, {"name": "carry", "type": "Bool"}],)" \
    R"("states": [{"name": "A"}, {"name": "B"}], "clips": {"Work": {"duration": 0.5}})"

// FRY_BASE leaves out the outer braces, so a case adds "{" before it and ", "transitions": [...]}"
// after it, and the compiler joins the literals. To add a case, make everything but the fault
// valid: the unknown target "C" comes with an exitTime, otherwise the missing condition would be a
// second error. Places are JSON pointers with indexes from 0, in which "~" is written "~0" and "/"
// is written "~1", so the clip "a/b~" appears as /clips/a~1b~0. In NumberTooBig, column 37 is
// where 1e999 begins, counting from 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerFault,
    ::testing::Values(
        FaultCase{"NotAnObject", "[]", "at the top level: expected an object"},
        FaultCase{"NumberTooBig", "{\n  \"states\": [{\"name\": \"A\", \"speed\": 1e999}]\n}",
                  "line 2, column 37: number overflow parsing '1e999'"},
        FaultCase{"NoStates", "{}", "at the top level: missing \"states\""},
        FaultCase{"EmptyStates", R"({"states": []})", "at /states: needs at least one state"},
        FaultCase{"StatesNotAList", R"({"states": {}})", "at /states: expected a list"},
        FaultCase{"UnknownTopKey", R"({"states": [{"name": "A"}], "extra": 1})", "at /extra: unknown key"},
        FaultCase{"StateWithoutName", R"({"states": [{"clip": "W"}], "clips": {"W": {"duration": 1}}})",
                  "at /states/0: missing \"name\""},
        FaultCase{"StateNameEmpty", R"({"states": [{"name": ""}]})", "at /states/0/name: must not be empty"},
        FaultCase{"UnknownClip", R"({"states": [{"name": "A", "clip": "Nope"}]})",
                  "at /states/0/clip: no clip named \"Nope\""},
        FaultCase{"DuplicateState", R"({"states": [{"name": "A"}, {"name": "A"}]})",
                  "at /states/1/name: a state named \"A\" comes earlier"},
        FaultCase{"StateNamedAny", R"({"states": [{"name": "Any"}]})",
                  "at /states/0/name: \"Any\" stands for any state and cannot name one"},
        FaultCase{"NegativeStateSpeed", R"({"states": [{"name": "A", "speed": -1}]})",
                  "at /states/0/speed: must not be below 0"},
        FaultCase{"UnknownDefaultState", R"({"states": [{"name": "A"}], "defaultState": "Z"})",
                  "at /defaultState: no state named \"Z\""},
        FaultCase{"UnknownParameterType",
                  R"({"parameters": [{"name": "n", "type": "Int"}], "states": [{"name": "A"}]})",
                  "at /parameters/0/type: unknown parameter type \"Int\" (Float, Bool or Trigger)"},
        FaultCase{"DuplicateParameter",
                  R"({"parameters": [{"name": "n", "type": "Bool"}, {"name": "n", "type": "Float"}],
                      "states": [{"name": "A"}]})",
                  "at /parameters/1/name: a parameter named \"n\" comes earlier"},
        FaultCase{"TriggerWithDefault",
                  R"({"parameters": [{"name": "t", "type": "Trigger", "default": true}],
                      "states": [{"name": "A"}]})",
                  "at /parameters/0/default: a Trigger has no default"},
        FaultCase{
            "BoolDefaultNotABool",
            R"({"parameters": [{"name": "b", "type": "Bool", "default": 1}], "states": [{"name": "A"}]})",
            "at /parameters/0/default: expected true or false"},
        FaultCase{"TransitionToUnknownState",
                  "{" FRY_BASE R"(, "transitions": [{"from": "A", "to": "C", "exitTime": 1}]})",
                  "at /transitions/0/to: no state named \"C\""},
        FaultCase{"TransitionFromUnknownState",
                  "{" FRY_BASE R"(, "transitions": [{"from": "X", "to": "A", "exitTime": 1}]})",
                  "at /transitions/0/from: no state named \"X\""},
        FaultCase{"TransitionWithoutConditionOrExitTime",
                  "{" FRY_BASE R"(, "transitions": [{"from": "A", "to": "B"}]})",
                  "at /transitions/0: a transition needs a condition or an exit time"},
        FaultCase{"NegativeExitTime",
                  "{" FRY_BASE R"(, "transitions": [{"from": "A", "to": "B", "exitTime": -0.5}]})",
                  "at /transitions/0/exitTime: must not be below 0"},
        FaultCase{"UnknownTransitionKey",
                  "{" FRY_BASE
                  R"(, "transitions": [{"from": "A", "to": "B", "exitTime": 1, "exittime": 1}]})",
                  "at /transitions/0/exittime: unknown key"},
        FaultCase{"ConditionOnUnknownParameter", "{" FRY_BASE R"(, "transitions": [{"from": "A", "to": "B",
                    "conditions": [{"parameter": "go", "mode": "If"}]}]})",
                  "at /transitions/0/conditions/0/parameter: no parameter named \"go\""},
        FaultCase{
            "GreaterOnBool", "{" FRY_BASE R"(, "transitions": [{"from": "A", "to": "B",
                    "conditions": [{"parameter": "carry", "mode": "Greater", "threshold": 1}]}]})",
            "at /transitions/0/conditions/0/mode: Greater needs a Float parameter; \"carry\" is a Bool"},
        FaultCase{"IfOnFloat", "{" FRY_BASE R"(, "transitions": [{"from": "A", "to": "B",
                    "conditions": [{"parameter": "speed", "mode": "If"}]}]})",
                  "at /transitions/0/conditions/0/mode: If needs a Bool or Trigger parameter; \"speed\" is a "
                  "Float"},
        FaultCase{"LessWithoutThreshold", "{" FRY_BASE R"(, "transitions": [{"from": "A", "to": "B",
                    "conditions": [{"parameter": "speed", "mode": "Less"}]}]})",
                  "at /transitions/0/conditions/0: missing \"threshold\""},
        FaultCase{"ThresholdOnIf", "{" FRY_BASE R"(, "transitions": [{"from": "A", "to": "B",
                    "conditions": [{"parameter": "carry", "mode": "If", "threshold": 1}]}]})",
                  "at /transitions/0/conditions/0/threshold: only Greater and Less take a threshold"},
        FaultCase{
            "UnknownMode", "{" FRY_BASE R"(, "transitions": [{"from": "A", "to": "B",
                    "conditions": [{"parameter": "speed", "mode": "Equals", "threshold": 1}]}]})",
            "at /transitions/0/conditions/0/mode: unknown mode \"Equals\" (Greater, Less, If or IfNot)"},
        FaultCase{"ClipWithoutDuration", R"({"states": [{"name": "A"}], "clips": {"W": {"loop": true}}})",
                  "at /clips/W: missing \"duration\""},
        FaultCase{"ClipDurationZero", R"({"states": [{"name": "A"}], "clips": {"W": {"duration": 0}}})",
                  "at /clips/W/duration: must be above 0"},
        FaultCase{"ClipNameEscapedInPointer",
                  R"({"states": [{"name": "A"}], "clips": {"a/b~": {"duration": "1"}}})",
                  "at /clips/a~1b~0/duration: expected a number"},
        FaultCase{"LoopNotABool",
                  R"({"states": [{"name": "A"}], "clips": {"W": {"duration": 1, "loop": "yes"}}})",
                  "at /clips/W/loop: expected true or false"},
        FaultCase{"UnknownProperty",
                  R"({"states": [{"name": "A"}], "clips": {"W": {"duration": 1, "curves": [
                    {"path": "Arm", "property": "pos", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}}})",
                  "at /clips/W/curves/0/property: unknown property \"pos\" (position, rotation or scale)"},
        FaultCase{"CurveWithoutPath",
                  R"({"states": [{"name": "A"}], "clips": {"W": {"duration": 1, "curves": [
                    {"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]}]}}})",
                  "at /clips/W/curves/0: missing \"path\""},
        FaultCase{"CurveWithoutKeys",
                  R"({"states": [{"name": "A"}], "clips": {"W": {"duration": 1, "curves": [
                    {"path": "Arm", "property": "scale", "keys": []}]}}})",
                  "at /clips/W/curves/0/keys: needs at least one key"},
        FaultCase{"KeyPastDuration",
                  R"({"states": [{"name": "A"}], "clips": {"W": {"duration": 0.5, "curves": [
                    {"path": "Arm", "property": "position",
                     "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.75, "value": [0, 1, 0]}]}]}}})",
                  "at /clips/W/curves/0/keys/1/time: must not be past the clip's duration (0.5)"},
        FaultCase{"KeyTimesGoingDown",
                  R"({"states": [{"name": "A"}], "clips": {"W": {"duration": 1, "curves": [
                    {"path": "Arm", "property": "position",
                     "keys": [{"time": 0.5, "value": [0, 0, 0]}, {"time": 0.25, "value": [0, 1, 0]}]}]}}})",
                  "at /clips/W/curves/0/keys/1/time: key times must not go down"},
        FaultCase{"KeyValueNotAVector",
                  R"({"states": [{"name": "A"}], "clips": {"W": {"duration": 1, "curves": [
                    {"path": "Arm", "property": "position", "keys": [{"time": 0, "value": [0, 1]}]}]}}})",
                  "at /clips/W/curves/0/keys/0/value: expected [x, y, z] (three numbers)"},
        FaultCase{
            "EventWithoutName",
            R"({"states": [{"name": "A"}], "clips": {"W": {"duration": 1, "events": [{"time": 0.5}]}}})",
            "at /clips/W/events/0: missing \"name\""},
        FaultCase{"EventPastDuration",
                  R"({"states": [{"name": "A"}], "clips": {"W": {"duration": 1,
                    "events": [{"time": 1.5, "name": "MechinePut"}]}}})",
                  "at /clips/W/events/0/time: must not be past the clip's duration (1)"},
        FaultCase{"EventTimeNegative",
                  R"({"states": [{"name": "A"}], "clips": {"W": {"duration": 1,
                    "events": [{"time": -0.1, "name": "MechinePut"}]}}})",
                  "at /clips/W/events/0/time: must not be below 0"}),
    [](const ::testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.label); });

#undef FRY_BASE

// Kept out of the case list because only the beginning of the line is fixed here; what follows
// "syntax error" is left open.
TEST(AnimatorControllerRead, BrokenJsonIsReportedWithLineAndColumn) {
    LogCapture cap;
    EXPECT_EQ(AnimatorController::Parse("{\n  \"states\": [{\"name\": \"A\"},]\n}", "Anim/Bad"), nullptr);
    // Asserted because the next check indexes the first captured line. rfind with position 0 can
    // match only at the very start, so it acts as a "starts with" test and gives 0 on success.
    ASSERT_EQ(cap.Count(LogLevel::Error), 1);
    // The stray ']' after the trailing comma, line 2 column 28, is where reading stopped.
    EXPECT_EQ(cap.Lines()[0].text.rfind("Animation controller Anim/Bad line 2, column 28: syntax error", 0),
              0u)
        << cap.Lines()[0].text;
}

// The two faults lie in different sections, so the parse has to carry on past the bad clip name to
// find the bad target state, and still return null at the end.
TEST(AnimatorControllerRead, EveryFaultOfAFileIsReported) {
    LogCapture cap;
    // "X" fails because the file has no clips, "Q" because "A" is its only state. The exitTime
    // keeps the transition otherwise valid, so that no third error appears.
    EXPECT_EQ(AnimatorController::Parse(
                  R"({"states": [{"name": "A", "clip": "X"}],
                     "transitions": [{"from": "A", "to": "Q", "exitTime": 1}]})",
                  "Anim/Bad"),
              nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Error,
                             "Animation controller Anim/Bad at /states/0/clip: no clip named \"X\""));
    EXPECT_TRUE(cap.Contains(LogLevel::Error,
                             "Animation controller Anim/Bad at /transitions/0/to: no state named \"Q\""));
    // The exact count shows that both faults were reported once each and nothing else was.
    EXPECT_EQ(cap.Count(LogLevel::Error), 2);
}

// ---- Loading through the asset store ----

class AnimationSystemLoad : public ::testing::Test {
protected:
    AnimationSystemLoad() : m_store(m_dir.Path(), nullptr), m_system(&m_store) {}
    // The declaration order matters: the store is built from this folder's path and the system
    // from the store. Destruction runs in reverse, so the folder is removed only after both of its
    // users are gone.
    test::AnimScratchDir m_dir;
    AssetStore m_store;
    AnimationSystem m_system;
};

// Walks one controller through its life in the cache: read from disk, served from memory although
// the file changed, then read afresh after ClearCache.
TEST_F(AnimationSystemLoad, ControllerIsReadFromItsJsonFileOnceAndShared) {
    // The file carries the .json ending while the load below leaves it out, so the system has to
    // add it.
    m_dir.Write("Anim/Machine.json", R"({"states": [{"name": "Idle"}]})");
    auto first = m_system.LoadController("Anim/Machine");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->path, "Anim/Machine");
    EXPECT_EQ(first->states[0].name, "Idle");
    // The file changing on disk does not matter: the parsed controller is kept, under either spelling.
    m_dir.Write("Anim/Machine.json", R"({"states": [{"name": "Other"}]})");
    // Compares pointers, not contents: the same object must come back, which a second parse of
    // equal text would not satisfy.
    EXPECT_EQ(m_system.LoadController("Anim/Machine"), first);
    EXPECT_EQ(m_system.LoadController("Anim/Machine.json"), first);
    // Clearing is what lets an edited file take effect. The next load gives "Other", where a load
    // before this line would still have given "Idle".
    m_system.ClearCache();
    auto again = m_system.LoadController("Anim/Machine");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->states[0].name, "Other");
}

// A failed load has to be remembered like a successful one. Otherwise code that asks for the same
// controller again and again would write an error each time.
TEST_F(AnimationSystemLoad, MissingControllerIsAnErrorLoggedOnce) {
    LogCapture cap;
    EXPECT_EQ(m_system.LoadController("Anim/None"), nullptr);
    // The second request must still return null but stay silent; the count of 1 below covers both
    // calls.
    EXPECT_EQ(m_system.LoadController("Anim/None"), nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Animation controller not found: Anim/None"));
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

// The same rule for a file that exists but does not parse: the fault is logged by the first load,
// and the second returns null without reporting it again.
TEST_F(AnimationSystemLoad, FaultyControllerIsLoggedOnceAndLoadsNothing) {
    m_dir.Write("Anim/Bad.json", R"({"states": [{"name": "A", "clip": "X"}]})");
    LogCapture cap;
    EXPECT_EQ(m_system.LoadController("Anim/Bad"), nullptr);
    EXPECT_EQ(m_system.LoadController("Anim/Bad"), nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Error,
                             "Animation controller Anim/Bad at /states/0/clip: no clip named \"X\""));
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

// An animator whose controller failed to load has to accept the ordinary calls without crashing,
// logging or queueing events.
TEST_F(AnimationSystemLoad, AnimatorWithoutItsControllerStaysStillAndQuiet) {
    // The scene is local and so is destroyed before the fixture's members, which means that the
    // animator never outlives the system it was given.
    Scene scene;
    GameObject* go = scene.CreateGameObject("Machine");
    auto* animator = go->AddComponent<Animator>();
    animator->SetSystem(&m_system);
    LogCapture cap;
    EXPECT_FALSE(animator->LoadController("Anim/None"));
    EXPECT_EQ(animator->Controller(), nullptr);
    // The requested name stays in the field even though no controller is set, so the two must not
    // be taken for each other: the name alone does not show that loading worked.
    EXPECT_EQ(animator->controller, "Anim/None");
    // The game goes on calling it: the missing asset was reported, nothing more is.
    animator->SetTrigger("Work");
    animator->SetFloat("speed", 1.f);
    animator->Play("Work");
    animator->Advance(0.5f);
    // With no controller there is no current state, and the queries fall back to an empty name,
    // false and 0.
    EXPECT_EQ(animator->CurrentStateName(), "");
    EXPECT_FALSE(animator->IsInState("Work"));
    EXPECT_EQ(animator->NormalizedTime(), 0.f);
    // The single line is the "not found" error from LoadController. Capturing began before that
    // call, so anything logged by the calls after it would raise the count.
    EXPECT_EQ(cap.Lines().size(), 1u);
    EXPECT_EQ(m_system.PendingEvents(), 0u);
}

}  // namespace
}  // namespace fry
