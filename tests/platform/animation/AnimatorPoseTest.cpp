// Clips placing children: positions, turns and scales at known times, loops, and children that are missing.
#include <gtest/gtest.h>

#include <functional>

#include "../core/VecMatchers.h"
#include "AnimationTestSupport.h"

namespace fry {
namespace {

using test::EulerNear;
using test::VecNear;

// Work lifts the arm, then pushes it forward; turns the hand three quarters round; widens the body between
// a quarter and three quarters of the clip. Rest has no clip.
const char* kPress = R"({
  "states": [{"name": "Work", "clip": "Work"}, {"name": "Rest"}, {"name": "Spin", "clip": "Spin"}],
  "clips": {
    "Work": {"duration": 1, "curves": [
      {"path": "Arm", "property": "position",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]},
                {"time": 1, "value": [0, 1, 2]}]},
      {"path": "Arm/Hand", "property": "rotation",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 270, 0]}]},
      {"path": "Body", "property": "scale",
       "keys": [{"time": 0.25, "value": [1, 1, 1]}, {"time": 0.75, "value": [2, 1, 3]}]}
    ]},
    "Spin": {"duration": 0.5, "loop": true, "curves": [
      {"path": "Arm/Hand", "property": "rotation",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 360]}]}
    ]}
  }
})";

// One moment of the Work clip: the time given in a single update to a fresh animator, and the
// local values its three children must then have.
struct PoseCase {
    const char* label;
    float elapsed;
    Vec3 arm;   // local position of Arm
    Vec3 hand;  // local Euler angles of Arm/Hand
    Vec3 body;  // local scale of Body
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PoseCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PoseCase& c, std::ostream* os) {
    *os << c.label;
}

using AnimatorClip = test::AnimatorFixture;

// TEST_P needs a fixture with a parameter, and GoogleTest does not let one suite mix it with
// TEST_F, so the tests without cases use the AnimatorClip alias instead.
class AnimatorPose : public test::AnimatorFixture, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(AnimatorPose, ChildrenTakeTheClipsValuesAtThatTime) {
    Animator* press = MakeAnimator(kPress);
    // The Start case skips the update entirely, so its pose can come only from the controller
    // being set.
    if (GetParam().elapsed > 0.f) press->Advance(GetParam().elapsed);
    EXPECT_THAT(Child(press, "Arm").LocalPosition(), VecNear(GetParam().arm, 1e-5f));
    EXPECT_THAT(Child(press, "Arm/Hand").LocalEulerAngles(), EulerNear(GetParam().hand, 1e-3f));
    EXPECT_THAT(Child(press, "Body").LocalScale(), VecNear(GetParam().body, 1e-5f));
}

// Half, for example: the arm is on its key at 0.5, the hand has turned 270 * 0.5 = 135 degrees,
// and the body is midway between its keys at 0.25 and 0.75, giving 1.5, 1, 2. Before its first key
// and after its last a curve holds that key's value. The labels become test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorPose,
                         ::testing::Values(
                             // Placed as soon as the controller starts, before any update.
                             PoseCase{"Start", 0.f, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                             PoseCase{"Quarter", 0.25f, {0, 0.5f, 0}, {0, 67.5f, 0}, {1, 1, 1}},
                             PoseCase{"Half", 0.5f, {0, 1, 0}, {0, 135, 0}, {1.5f, 1, 2}},
                             PoseCase{"ThreeQuarters", 0.75f, {0, 1, 1}, {0, 202.5f, 0}, {2, 1, 3}},
                             PoseCase{"End", 1.f, {0, 1, 2}, {0, 270, 0}, {2, 1, 3}},
                             // A clip that does not loop holds its last pose.
                             PoseCase{"PastTheEnd", 1.5f, {0, 1, 2}, {0, 270, 0}, {2, 1, 3}}),
                         [](const auto& param) { return std::string(param.param.label); });

TEST_F(AnimatorClip, LoopingClipStartsOverEachLoop) {
    Animator* press = MakeAnimator(kPress);
    press->Play("Spin");
    press->Advance(0.625f);  // a quarter into the second loop
    EXPECT_THAT(Child(press, "Arm/Hand").LocalEulerAngles(), EulerNear(Vec3(0, 0, 90), 1e-3f));
    // Normalized time keeps counting past the first loop: 0.625 s over a length of 0.5 s is 1.25.
    // The pose uses the remainder, 0.125 s, which is a quarter of 360 degrees.
    EXPECT_FLOAT_EQ(press->NormalizedTime(), 1.25f);
}

TEST_F(AnimatorClip, OnlyThePlayingStatesClipMovesChildren) {
    Animator* press = MakeAnimator(kPress);
    press->Advance(0.5f);
    // Rest has no clip, so the children keep the values Work gave them at 0.5; leaving a state
    // does not put them back.
    press->Play("Rest");
    press->Advance(0.25f);
    EXPECT_THAT(Child(press, "Arm").LocalPosition(), VecNear(Vec3(0, 1, 0), 1e-5f));
    EXPECT_THAT(Child(press, "Body").LocalScale(), VecNear(Vec3(1.5f, 1, 2), 1e-5f));
}

TEST_F(AnimatorClip, WithoutApplyOnAwakeTheFirstPoseWaitsForAnUpdate) {
    GameObject* go = m_scene.CreateGameObject("Machine");
    GameObject* arm = m_scene.CreateGameObject("Arm", &go->transform());
    arm->transform().SetLocalPosition(Vec3(5, 5, 5));
    auto* a = go->AddComponent<Animator>();
    // This must be set before the controller, because setting the controller is what would place
    // the first pose.
    a->applyOnAwake = false;
    a->SetController(AnimatorController::Parse(kPress, "Anim/Press"));
    // The tolerance is zero because the arm must not have been touched at all.
    EXPECT_THAT(arm->transform().LocalPosition(), VecNear(Vec3(5, 5, 5), 0.f));
    a->Advance(0.25f);
    EXPECT_THAT(arm->transform().LocalPosition(), VecNear(Vec3(0, 0.5f, 0), 1e-5f));
}

TEST_F(AnimatorClip, MissingChildIsWarnedOnceAndTheOtherCurvesStillPlay) {
    // The capture begins before the animator is made, so a warning given while its children are
    // looked up is counted too.
    LogCapture cap;
    Animator* a =
        MakeAnimator(R"({"states": [{"name": "Work", "clip": "Work"}, {"name": "Lift", "clip": "Lift"}],
      "clips": {
        "Work": {"duration": 1, "curves": [
          {"path": "Ghost", "property": "position",
           "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]},
          {"path": "Ghost", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]},
          {"path": "Body", "property": "scale",
           "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 3]}]}]},
        "Lift": {"duration": 1, "curves": [
          {"path": "Ghost", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}}})");
    // Four updates of 0.125 s reach the middle of the clip, where the body is midway from 1 to 3.
    // Lift has no curve for the body, so that 2 is still there at the end.
    for (int i = 0; i < 4; ++i)
        a->Advance(0.125f);
    a->Play("Lift");
    a->Advance(0.125f);
    EXPECT_TRUE(
        cap.Contains(LogLevel::Warning,
                     "Animator on \"Machine\" (Anim/Test): no child \"Ghost\"; its curves are skipped"));
    // Ghost is named by three curves in two clips, and the warning still comes once.
    EXPECT_EQ(cap.Lines().size(), 1u);
    EXPECT_THAT(Child(a, "Body").LocalScale(), VecNear(Vec3(2, 2, 2), 1e-5f));
}

TEST_F(AnimatorClip, DestroyedChildIsSkippedAndRebindFindsItsReplacement) {
    Animator* press = MakeAnimator(kPress);
    m_scene.DestroyImmediate(&Child(press, "Arm").gameObject());
    press->Advance(0.25f);  // the arm's curves have no child now; the body's still play
    // At 0.25 the body is only on its first key, so 1, 1, 1 would also be seen if nothing played;
    // the check at 0.5 below is the one that shows it moving.
    EXPECT_THAT(Child(press, "Body").LocalScale(), VecNear(Vec3(1, 1, 1), 1e-5f));
    press->Advance(0.25f);
    EXPECT_THAT(Child(press, "Body").LocalScale(), VecNear(Vec3(1.5f, 1, 2), 1e-5f));

    GameObject* arm = m_scene.CreateGameObject("Arm", &press->transform());
    m_scene.CreateGameObject("Hand", &arm->transform());
    // The replacement has the same name, but the animator looks its paths up again only when told
    // to. Rebinding keeps the time played: the next update reaches 0.75, where the arm is at 0, 1,
    // 1, and not 0.25.
    press->Rebind();
    press->Advance(0.25f);
    EXPECT_THAT(arm->transform().LocalPosition(), VecNear(Vec3(0, 1, 1), 1e-5f));
}

TEST_F(AnimatorClip, EmptyPathAnimatesTheAnimatorsOwnObject) {
    Animator* a =
        MakeAnimator(R"({"states": [{"name": "Bob", "clip": "Bob"}], "clips": {"Bob": {"duration": 1,
      "curves": [{"path": "", "property": "position",
                  "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 4, 0]}]}]}}})");
    a->Advance(0.25f);
    // A quarter of the way from 0 to 4 is 1.
    EXPECT_THAT(a->transform().LocalPosition(), VecNear(Vec3(0, 1, 0), 1e-5f));
}

// Lift raises the arm and keeps the body wide; Hold keeps the arm up high. A pose whose time or curves do not
// move is placed once, so every way back into a state must place it whole again.
const char* kHolds = R"({
  "states": [{"name": "Lift", "clip": "Lift"}, {"name": "Hold", "clip": "Hold"}],
  "clips": {
    "Lift": {"duration": 1, "curves": [
      {"path": "Arm", "property": "position",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]},
      {"path": "Body", "property": "scale",
       "keys": [{"time": 0, "value": [2, 2, 2]}, {"time": 1, "value": [2, 2, 2]}]}]},
    "Hold": {"duration": 0.5, "loop": true, "curves": [
      {"path": "Arm", "property": "position", "keys": [{"time": 0, "value": [0, 3, 0]}]}]}
  }
})";

TEST_F(AnimatorClip, HeldAndUnchangingPosesArePlacedWholeWheneverTheStateBeginsAgain) {
    struct Case {
        const char* label;
        std::function<void(Animator*)> play;
        Vec3 arm;
        Vec3 body;
    };
    // No clip here gives these values, so a child that is not placed again shows up at once.
    const auto moveAway = [this](Animator* a) {
        Child(a, "Arm").SetLocalPosition(Vec3(9, 9, 9));
        Child(a, "Body").SetLocalScale(Vec3(5, 5, 5));
    };
    const Case cases[] = {
        {"held to the end", [](Animator* a) { a->Advance(2.f), a->Advance(0.5f); }, {0, 1, 0}, {2, 2, 2}},
        {"an unchanging clip after a moving one",
         [](Animator* a) {
             a->Advance(0.5f);
             a->Play("Hold");
             // Two updates of 0.3 s carry Hold past its loop end at 0.5. Its single key keeps the
             // arm at 3 throughout, and the body keeps the 2 that Lift left, since Hold has no
             // curve for it.
             a->Advance(0.3f);
             a->Advance(0.3f);
         },
         {0, 3, 0},
         {2, 2, 2}},
        {"the same state played again",
         [&](Animator* a) {
             a->Advance(2.f);
             moveAway(a);
             // No update follows, so Play itself must place the start of the clip, over both the
             // held end pose and the moved children.
             a->Play("Lift");
         },
         {0, 0, 0},
         {2, 2, 2}},
        {"the object switched on again, state kept",
         [&](Animator* a) {
             // Without this, switching the object off would send the animator back to the start of
             // its default state, and the last update would leave the arm at 0.1 instead of 1.
             a->keepStateOnDisable = true;
             a->Advance(2.f);
             a->gameObject().SetActive(false);
             moveAway(a);
             a->gameObject().SetActive(true);
             // The time stays held at the clip's end, so neither it nor the curves' values change
             // here; the pose must be placed again all the same because the object was switched
             // off in between.
             a->Advance(0.1f);
         },
         {0, 1, 0},
         {2, 2, 2}},
        {"a replaced child bound again",
         [this](Animator* a) {
             a->Advance(2.f);
             m_scene.DestroyImmediate(&Child(a, "Body").gameObject());
             m_scene.CreateGameObject("Body", &a->transform());
             // The body's curve has the value 2 throughout, so nothing in the clip would prompt a
             // new placement; binding again has to make the next update place the new child.
             a->Rebind();
             a->Advance(0.1f);
         },
         {0, 1, 0},
         {2, 2, 2}},
    };
    for (const Case& c : cases) {
        Animator* a = MakeAnimator(kHolds);
        c.play(a);
        EXPECT_THAT(Child(a, "Arm").LocalPosition(), VecNear(c.arm, 1e-5f)) << c.label;
        EXPECT_THAT(Child(a, "Body").LocalScale(), VecNear(c.body, 1e-5f)) << c.label;
        // Removing the machine at once lets the next case start with a scene free of this one's
        // objects.
        m_scene.DestroyImmediate(&a->gameObject());
    }
}

}  // namespace
}  // namespace fry
