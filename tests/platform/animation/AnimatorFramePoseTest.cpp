// Poses frame by frame: what the Animator places is, to the bit, the clip sampled afresh at the state's time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../core/VecMatchers.h"
#include "AnimationTestSupport.h"
#include "platform/animation/AnimationClip.h"

namespace fry {
namespace {

// The loop time is the remainder of the elapsed time over the clip's length, as fmod gives it, for lengths
// that are not exact in binary and times that sit a hair either side of a whole number of loops, found
// afresh or from the loop found for the time before (frame by frame, then jumping back and forth).
TEST(AnimationClipTime, LoopTimeIsTheRemainderOfTheElapsedTime) {
    const float lengths[] = {1.f, 0.5f, 1.2f, 0.35f, 2.9f, 1.f / 3.f, 0.0166f, 7.77f};
    for (const float length : lengths) {
        SCOPED_TRACE(std::to_string(length));
        AnimationClip clip;
        clip.duration = length;
        clip.loop = true;
        std::vector<double> times;
        double frames = 0.0;
        for (int i = 0; i < 5000; ++i)
            times.push_back(frames += 1.0 / 60.0);
        for (const double loops : {1.0, 2.0, 3.0, 10.0, 97.0, 1e4, 123457.0, 3e6}) {
            const double at = loops * static_cast<double>(length);
            times.push_back(at);
            times.push_back(std::nextafter(at, 0.0));
            times.push_back(std::nextafter(at, 1e300));
        }
        times.push_back(1e12);
        times.push_back(std::numeric_limits<double>::infinity());
        double loopStart = 0.0;  // kept from time to time, as an animator keeps it
        for (const double t : times) {
            const float expected = static_cast<float>(std::fmod(t, static_cast<double>(length)));
            for (const float got : {clip.LocalTime(t), clip.LocalTime(t, loopStart)}) {
                if (std::isnan(expected))
                    EXPECT_TRUE(std::isnan(got)) << t;
                else
                    EXPECT_EQ(got, expected) << "at " << t;
            }
        }
    }
}

AnimationCurve Curve(CurveProperty property, std::vector<CurveKey> keys) {
    AnimationCurve c;
    c.property = property;
    c.keys = std::move(keys);
    return c;
}

// A curve sampled with the segment it was sampled in last gives what a search from the first key gives, in
// every order of times: forward frame by frame, backward, jumping about, across jumps and holds.
TEST(AnimationCurveSegment, KeptSegmentGivesWhatASearchGives) {
    struct Case {
        const char* name;
        AnimationCurve curve;
    };
    const std::vector<Case> cases = {
        {"one key", Curve(CurveProperty::Position, {{0.3f, Vec3(1, 2, 3)}})},
        {"two keys", Curve(CurveProperty::Position, {{0.f, Vec3(0)}, {1.f, Vec3(1, 2, 3)}})},
        {"many keys", Curve(CurveProperty::Scale, {{0.f, Vec3(1)},
                                                   {0.4f, Vec3(1)},
                                                   {0.43f, Vec3(1.14f, 0.8f, 1.14f)},
                                                   {0.46f, Vec3(1)},
                                                   {0.6f, Vec3(1.3f)},
                                                   {0.75f, Vec3(1)}})},
        {"a jump",
         Curve(CurveProperty::Position,
               {{0.f, Vec3(0)}, {0.5f, Vec3(1)}, {0.5f, Vec3(5)}, {0.5f, Vec3(6)}, {1.f, Vec3(7)}})},
        {"keys late", Curve(CurveProperty::Position, {{0.25f, Vec3(1)}, {0.75f, Vec3(2, 1, 3)}})},
        {"a swing", Curve(CurveProperty::Rotation,
                          {{0.f, Vec3(30, 0, 0)}, {0.25f, Vec3(-30, 0, 0)}, {0.5f, Vec3(30, 0, 0)}})},
        {"a spin", Curve(CurveProperty::Rotation, {{0.f, Vec3(0)}, {1.2f, Vec3(0, 1440, 0)}})},
        {"turns and a jump",
         Curve(CurveProperty::Rotation,
               {{0.f, Vec3(0)}, {0.3f, Vec3(80, 90, 0)}, {0.3f, Vec3(0, 10, 0)}, {0.9f, Vec3(0, 10, 170)}})},
    };
    std::vector<std::pair<const char*, std::vector<float>>> orders;
    std::vector<float> forward, backward, about;
    for (float t = -0.1f; t < 1.4f; t += 1.f / 60.f)
        forward.push_back(t);
    backward.assign(forward.rbegin(), forward.rend());
    for (size_t i = 0; i < forward.size(); ++i)
        about.push_back(forward[(i * 37) % forward.size()]);
    for (const float t : {0.f, 0.25f, 0.3f, 0.4f, 0.5f, 0.5f, 0.75f, 1.f, 0.5f, 0.f})
        about.push_back(t);
    orders = {{"forward", forward}, {"backward", backward}, {"about", about}};
    for (const Case& c : cases)
        for (const auto& [orderName, times] : orders) {
            SCOPED_TRACE(std::string(c.name) + ", " + orderName);
            uint32_t segment = 0;
            for (const float t : times) {
                if (c.curve.property == CurveProperty::Rotation) {
                    const Quat kept = c.curve.SampleRotation(t, segment);
                    EXPECT_EQ(kept, c.curve.SampleRotation(t)) << "at " << t;
                } else {
                    const Vec3 kept = c.curve.Sample(t, segment);
                    EXPECT_EQ(kept, c.curve.Sample(t)) << "at " << t;
                }
            }
        }
}

// A machine: a saw that turns for ever in Idle (and a display that holds), a Work stroke with holds, a jump
// and squashes that ends back in Idle, an Appear pop on a trigger, and Rest without a clip.
const char* kMachine = R"({
  "parameters": [{"name": "Work", "type": "Trigger"}, {"name": "Create", "type": "Trigger"},
                 {"name": "tired", "type": "Bool"}],
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Work", "clip": "Work"},
             {"name": "Appear", "clip": "Appear"}, {"name": "Rest"}],
  "transitions": [
    {"from": "Any", "to": "Work", "conditions": [{"parameter": "Work", "mode": "If"}]},
    {"from": "Any", "to": "Appear", "conditions": [{"parameter": "Create", "mode": "If"}]},
    {"from": "Idle", "to": "Rest", "conditions": [{"parameter": "tired", "mode": "If"}]},
    {"from": "Rest", "to": "Idle", "conditions": [{"parameter": "tired", "mode": "IfNot"}]},
    {"from": "Work", "to": "Idle", "exitTime": 1},
    {"from": "Appear", "to": "Idle", "exitTime": 1}
  ],
  "clips": {
    "Idle": {"duration": 1, "loop": true, "curves": [
      {"path": "Arm/Hand", "property": "rotation",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 45, 0]}]},
      {"path": "Arm", "property": "position", "keys": [{"time": 0, "value": [0.95, 0.78, 0]}]},
      {"path": "Body", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]}]},
    "Work": {"duration": 1.2, "curves": [
      {"path": "Arm", "property": "position",
       "keys": [{"time": 0, "value": [0.95, 0.78, 0]}, {"time": 0.28, "value": [0.95, 0.78, 0]},
                {"time": 0.42, "value": [0, 0.78, 0]}, {"time": 0.42, "value": [0.15, 0.78, 0]},
                {"time": 0.64, "value": [0.95, 0.78, 0]}]},
      {"path": "Arm/Hand", "property": "rotation",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1.2, "value": [0, 1440, 0]}]},
      {"path": "Body", "property": "scale",
       "keys": [{"time": 0.4, "value": [1, 1, 1]}, {"time": 0.43, "value": [1.14, 0.8, 1.14]},
                {"time": 0.46, "value": [1, 1, 1]}, {"time": 0.6, "value": [1.3, 1.3, 1.3]},
                {"time": 0.75, "value": [1, 1, 1]}]},
      {"path": "Lid", "property": "position", "keys": [{"time": 0, "value": [0, 1, 0]}]}]},
    "Appear": {"duration": 0.5, "curves": [
      {"path": "Body", "property": "scale",
       "keys": [{"time": 0, "value": [0.2, 0.2, 0.2]}, {"time": 0.3, "value": [1.15, 1.15, 1.15]},
                {"time": 0.5, "value": [1, 1, 1]}]}]}
  }
})";

using AnimatorFramePose = test::AnimatorFixture;

// Each case is a run of frames with things happening between them; after every frame each child the
// playing clip animates must hold exactly that clip's value, sampled afresh, at the time the state has
// played (kept by the test from the frames it gave).
TEST_F(AnimatorFramePose, EveryFramesPoseIsTheClipSampledAfresh) {
    struct Step {
        float dt = 1.f / 60.f;
        std::function<void(Animator*)> before;  // may be empty
        const char* play = nullptr;             // Play(play, at) before the frame
        float at = 0.f;
        bool startsOver = false;  // `before` sends the animator back to its default state's start
    };
    using Steps = std::vector<Step>;
    const auto frames = [](int n, float dt) {
        Step s;
        s.dt = dt;
        return Steps(static_cast<size_t>(n), s);
    };
    const auto join = [](std::initializer_list<Steps> parts) {
        Steps all;
        for (const Steps& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const auto set = [](std::function<void(Animator*)> f, bool startsOver = false) {
        Step s;
        s.before = std::move(f);
        s.startsOver = startsOver;
        return Steps{s};
    };
    const auto trigger = [&](const char* name) { return set([name](Animator* a) { a->SetTrigger(name); }); };
    const auto play = [](const char* state, float at, float dt) {
        Step s;
        s.dt = dt;
        s.play = state;
        s.at = at;
        return Steps{s};
    };
    const float frame = 1.f / 60.f;
    struct Case {
        const char* name;
        Steps steps;
    };
    const Case cases[] = {
        {"idle for a minute", frames(3600, frame)},
        {"uneven frames", join({frames(200, 1.f / 30.f), frames(50, 0.37f), frames(100, 1.f / 144.f)})},
        {"work strokes one after another",
         join({frames(10, frame), trigger("Work"), frames(80, frame), trigger("Work"), frames(200, frame)})},
        {"a stroke asked for again half way",
         join({trigger("Work"), frames(40, frame), trigger("Work"), frames(90, frame)})},
        {"played at times, held, a long step",
         join({play("Work", 0.5f, 0.f), frames(5, 0.f), frames(5, frame), play("Idle", 0.99f, 3.5f),
               frames(120, frame), play("Rest", 0.f, frame), play("Appear", 2.f, frame), frames(40, frame)})},
        {"rest and back", join({set([](Animator* a) { a->SetBool("tired", true); }), frames(30, frame),
                                set([](Animator* a) { a->SetBool("tired", false); }), frames(90, frame)})},
        {"children moved by others between frames", join({frames(20, frame), set([](Animator* a) {
                                                              a->transform().Find("Arm")->SetLocalPosition(
                                                                  Vec3(5));
                                                              a->SetTrigger("Create");
                                                          }),
                                                          frames(60, frame)})},
        {"switched off and on", join({frames(20, frame),
                                      set(
                                          [](Animator* a) {
                                              a->gameObject().SetActive(false);
                                              a->transform().Find("Arm/Hand")->SetLocalEulerAngles(Vec3(9));
                                              a->gameObject().SetActive(true);
                                          },
                                          true),
                                      frames(60, frame)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Animator* machine = MakeAnimator(kMachine, c.name);
        m_scene.CreateGameObject("Lid", &machine->transform());
        machine->Rebind();
        const AnimatorController& controller = *machine->Controller();
        const auto clipOf = [&](const std::string& state) {
            return controller.StateClip(controller.FindState(state));
        };
        std::string state = machine->CurrentStateName();
        double played = 0.0;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            if (step.before) step.before(machine);
            if (step.startsOver) {
                state = machine->CurrentStateName();
                played = 0.0;
            }
            if (step.play) {
                machine->Play(step.play, step.at);
                state = step.play;
                const AnimationClip* clip = clipOf(state);
                played = static_cast<double>(step.at) * (clip ? clip->duration : 1.0);
            }
            machine->Advance(step.dt);
            if (machine->CurrentStateName() != state) {
                // The transition is taken first; the frame's time is then played in the new state.
                state = machine->CurrentStateName();
                played = 0.0;
            }
            played += static_cast<double>(step.dt);
            const AnimationClip* clip = clipOf(state);
            if (!clip) continue;
            const double length = clip->duration;
            const float t =
                static_cast<float>(clip->loop ? std::fmod(played, length) : std::min(played, length));
            for (const AnimationCurve& curve : clip->curves) {
                const Transform& child = *machine->transform().Find(curve.path);
                SCOPED_TRACE("frame " + std::to_string(i) + ", " + curve.path);
                switch (curve.property) {
                    case CurveProperty::Position:
                        ASSERT_EQ(child.LocalPosition(), curve.Sample(t));
                        break;
                    case CurveProperty::Rotation:
                        ASSERT_EQ(child.LocalRotation(), glm::normalize(curve.SampleRotation(t)));
                        break;
                    case CurveProperty::Scale:
                        ASSERT_EQ(child.LocalScale(), curve.Sample(t));
                        break;
                }
            }
        }
    }
}

}  // namespace
}  // namespace fry
