// Poses that wait for a reader: an animator whose moving curves are placed only when a child is looked at
// leaves every child, at every look, bit for bit where an animator placing each frame's pose leaves it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "AnimationTestSupport.h"

namespace fry {
namespace {

// A saw turning for ever and an arm that bobs in Idle, a Work stroke with holds, jumps and squashes, and an
// Appear pop on a trigger.
const char* kMachine = R"({
  "parameters": [{"name": "Work", "type": "Trigger"}, {"name": "Create", "type": "Trigger"}],
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Work", "clip": "Work"},
             {"name": "Appear", "clip": "Appear"}],
  "transitions": [
    {"from": "Any", "to": "Work", "conditions": [{"parameter": "Work", "mode": "If"}]},
    {"from": "Any", "to": "Appear", "conditions": [{"parameter": "Create", "mode": "If"}]},
    {"from": "Work", "to": "Idle", "exitTime": 1},
    {"from": "Appear", "to": "Idle", "exitTime": 1}
  ],
  "clips": {
    "Idle": {"duration": 1, "loop": true, "curves": [
      {"path": "Arm/Hand", "property": "rotation",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 45, 0]}]},
      {"path": "Arm", "property": "position",
       "keys": [{"time": 0, "value": [0.95, 0.78, 0]}, {"time": 0.5, "value": [0.95, 0.9, 0]},
                {"time": 1, "value": [0.95, 0.78, 0]}]},
      {"path": "Body", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]}]},
    "Work": {"duration": 1.2, "curves": [
      {"path": "Arm", "property": "position",
       "keys": [{"time": 0, "value": [0.95, 0.78, 0]}, {"time": 0.28, "value": [0.95, 0.78, 0]},
                {"time": 0.42, "value": [0, 0.78, 0]}, {"time": 0.42, "value": [0.15, 0.78, 0]},
                {"time": 0.64, "value": [0.95, 0.78, 0]}]},
      {"path": "Arm/Hand", "property": "rotation",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.6, "value": [30, 80, 0]},
                {"time": 1.2, "value": [0, 1440, 0]}]},
      {"path": "Body", "property": "scale",
       "keys": [{"time": 0.4, "value": [1, 1, 1]}, {"time": 0.43, "value": [1.14, 0.8, 1.14]},
                {"time": 0.46, "value": [1, 1, 1]}, {"time": 0.6, "value": [1.3, 1.3, 1.3]},
                {"time": 0.75, "value": [1, 1, 1]}]}]},
    "Appear": {"duration": 0.5, "curves": [
      {"path": "Body", "property": "scale",
       "keys": [{"time": 0, "value": [0.2, 0.2, 0.2]}, {"time": 0.3, "value": [1.15, 1.15, 1.15]},
                {"time": 0.5, "value": [1, 1, 1]}]}]}
  }
})";

// A second animation on the same machine that turns the hand its own way and moves a part of its own.
const char* kWobble = R"({
  "states": [{"name": "Wobble", "clip": "Wobble"}],
  "clips": {
    "Wobble": {"duration": 0.7, "loop": true, "curves": [
      {"path": "Arm/Hand", "property": "rotation",
       "keys": [{"time": 0, "value": [0, 0, -20]}, {"time": 0.35, "value": [0, 0, 20]},
                {"time": 0.7, "value": [0, 0, -20]}]},
      {"path": "Body", "property": "position",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.7, "value": [0, 0.5, 0]}]}]}
  }
})";

// Compares bytes where a tolerance or == would be too lenient: 0.0 and -0.0 are equal as floats
// but differ here, and so does a result that is off by one last bit.
bool SameBits(const void* a, const void* b, size_t n) {
    return std::memcmp(a, b, n) == 0;
}

class AnimatorDeferredPose : public test::AnimatorFixture {
protected:
    // One machine of the pair: its animators, and whether its poses wait for a reader.
    struct Machine {
        // The first entry is the animator running kMachine, and the steps act on that one. A
        // second entry exists only in the case with two animators.
        std::vector<Animator*> animators;
        // Needs at least one animator in the list, so it cannot be called after a case has emptied
        // it.
        Transform& Root() const { return animators.front()->transform(); }
    };
    // Builds one half of a pair. Apart from the name, `defer` is the only thing that differs
    // between the halves, so any difference found later comes from the waiting.
    Machine Make(const std::string& name, bool defer) {
        Machine m;
        Animator* a = MakeAnimator(kMachine, name);
        // No curve moves the tip itself. Its world matrix changes only through its parents, which
        // makes it the probe for a pose waiting further up the chain.
        Transform* tip = &m_scene.CreateGameObject("Tip", &Child(a, "Arm/Hand"))->transform();
        // The offset lies off the hand's Y axis, so that the hand's turning really moves the tip.
        tip->SetLocalPosition(Vec3(0.f, 0.3f, 0.1f));
        a->transform().SetLocalPosition(Vec3(2.f, 0.f, 1.f));  // both machines in one place, to compare
        a->transform().SetLocalEulerAngles(Vec3(0.f, 30.f, 0.f));
        a->SetDeferPoses(defer);
        m.animators.push_back(a);
        return m;
    }
    // Every object under the two machines, in the same order, holds the same local values and the same
    // world matrix to the bit.
    static void ExpectSame(const Transform& deferred, const Transform& placed, const std::string& where) {
        // Added once per level of the recursion, so a failure names the step and the path of the
        // object that differs.
        SCOPED_TRACE(where + ": " + placed.Path());
        // These reads are themselves the look that the waiting pose is for, so comparing an object
        // also brings the deferred machine up to date.
        EXPECT_TRUE(SameBits(&deferred.LocalPosition(), &placed.LocalPosition(), sizeof(Vec3)));
        EXPECT_TRUE(SameBits(&deferred.LocalRotation(), &placed.LocalRotation(), sizeof(Quat)));
        EXPECT_TRUE(SameBits(&deferred.LocalScale(), &placed.LocalScale(), sizeof(Vec3)));
        EXPECT_TRUE(SameBits(&deferred.LocalToWorldMatrix(), &placed.LocalToWorldMatrix(), sizeof(Mat4)));
        // A fatal failure here leaves only this call, not its callers; the test loop asks
        // HasFatalFailure for that reason. It also keeps GetChild below from being asked for a
        // child that one side lacks.
        ASSERT_EQ(deferred.ChildCount(), placed.ChildCount());
        for (int i = 0; i < placed.ChildCount(); ++i)
            ExpectSame(*deferred.GetChild(i), *placed.GetChild(i), where);
    }
};

// Each case runs frames with things done to both machines between them (the same to each); the machines
// are compared whole at the frames it looks at and at its end, and the waiting one must have waited in
// some frame.
TEST_F(AnimatorDeferredPose, ChildrenHoldWhatAPoseEachFrameGives) {
    using Action = std::function<void(Machine&)>;
    // One frame: `before` runs first, then the animators advance by `dt`, so an action meets
    // whatever pose the previous frame left waiting.
    struct Step {
        float dt = 1.f / 60.f;
        Action before;      // may be empty
        bool look = false;  // compare the machines after this frame
    };
    using Steps = std::vector<Step>;
    const float frame = 1.f / 60.f;
    // Gives n plain frames, looking at every lookEvery-th one: frames(200, 7) looks at indexes 6,
    // 13 and so on up to 195. With 0 the loop does not start, so there is no look and no remainder
    // by zero.
    const auto frames = [&](int n, int lookEvery = 0) {
        Steps s(static_cast<size_t>(n));
        for (int i = 0; lookEvery > 0 && i < n; ++i)
            s[static_cast<size_t>(i)].look = (i + 1) % lookEvery == 0;
        return s;
    };
    // Frames of another length. lasting(5, 0.37f) covers 1.85 seconds, so it passes the end of the
    // one-second looping Idle clip in large jumps.
    const auto lasting = [](int n, float dt) {
        Step s;
        s.dt = dt;
        return Steps(static_cast<size_t>(n), s);
    };
    // An action takes a frame of its own, since the step still advances by the default dt after
    // running it.
    const auto then = [](Action f) {
        Step s;
        s.before = std::move(f);
        return Steps{s};
    };
    const auto join = [](std::initializer_list<Steps> parts) {
        Steps all;
        for (const Steps& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // The lambda keeps only the pointer to the name, which is fine for the string literals passed
    // here but would not be for a temporary string.
    const auto trigger = [&](const char* name) {
        return then([name](Machine& m) { m.animators.front()->SetTrigger(name); });
    };
    // Looks the child up on each call, because cases move children about: the hand is "Arm/Hand"
    // at first and "Body/Hand" after the reparenting. The path must exist, as the result is
    // dereferenced unchecked.
    const auto child = [](Machine& m, const char* path) -> Transform& { return *m.Root().Find(path); };
    Steps readTip;  // the tip, under the turning hand, read in the world every fifth frame
    // Reads at 0, 5, 10 and so on, 24 times in 120 frames. The other steps get an empty Action,
    // which the loop below skips.
    for (int i = 0; i < 120; ++i)
        readTip.push_back({frame, i % 5 == 0
                                      ? Action([&](Machine& m) { (void)child(m, "Arm/Hand/Tip").Position(); })
                                      : Action()});
    struct Case {
        const char* name;
        Steps steps;
        bool secondAnimator = false;
    };
    // Actions receive the machine as an argument and run once for each half, so they must not
    // depend on which half they get. The scene is shared, though: the FlushDestroyed run for the
    // first machine also frees what was destroyed in the second.
    const Case cases[] = {
        {"nobody looks for ten seconds", frames(600)},
        {"looked at every seventh frame", join({frames(200, 7), trigger("Work"), frames(100, 3)})},
        {"a grandchild read in the world", join({readTip, trigger("Work"), readTip})},
        {"children moved by others while the pose waits",
         join({frames(20), then([&](Machine& m) { child(m, "Arm").SetLocalPosition(Vec3(5.f)); }), frames(7),
               then([&](Machine& m) { child(m, "Arm/Hand").Rotate(Vec3(0.f, 10.f, 0.f)); }),
               then([&](Machine& m) { child(m, "Body").SetLocalScale(Vec3(2.f)); }), trigger("Work"),
               frames(30), then([&](Machine& m) { child(m, "Arm").Translate(Vec3(1.f, 0.f, 0.f), true); }),
               frames(90)})},
        {"states change while nobody looks",
         join({frames(30), trigger("Work"), frames(40), trigger("Create"), frames(10), trigger("Work"),
               frames(100), then([](Machine& m) { m.animators.front()->Play("Appear", 0.5f); }), frames(50),
               then([](Machine& m) { m.animators.front()->Play("Work", 0.2f); }), frames(3, 1)})},
        {"held and uneven frames",
         join({frames(10), then([](Machine& m) { m.animators.front()->speed = 0.f; }), frames(20),
               then([](Machine& m) { m.animators.front()->speed = 1.f; }), frames(1), lasting(5, 0.37f),
               lasting(40, 1.f / 144.f)})},
        {"switched off and on while the pose waits",
         join({frames(20), then([&](Machine& m) {
                   // The hand is written while its machine is inactive, with a pose possibly still
                   // waiting from before; both halves must agree on which value survives.
                   m.Root().gameObject().SetActive(false);
                   child(m, "Arm/Hand").SetLocalEulerAngles(Vec3(9.f));
               }),
               frames(10), then([](Machine& m) { m.Root().gameObject().SetActive(true); }), frames(60)})},
        {"a moving child destroyed while the pose waits",
         join({frames(20), then([&](Machine& m) { m_scene.Destroy(&child(m, "Body").gameObject()); }),
               frames(1), then([&](Machine&) { m_scene.FlushDestroyed(); }), frames(60)})},
        {"a moving child looked at after it was destroyed, before it is freed",
         join({frames(20), then([&](Machine& m) { m_scene.Destroy(&child(m, "Arm").gameObject()); }),
               frames(3, 1), then([&](Machine&) { m_scene.FlushDestroyed(); }), frames(10, 2)})},
        {"a moving child given another parent while the pose waits",
         join({frames(20), then([&](Machine& m) { child(m, "Arm/Hand").SetParent(&child(m, "Body")); }),
               frames(30),
               then([&](Machine& m) { child(m, "Body/Hand").SetParent(&child(m, "Arm"), false); }),
               frames(30)})},
        {"children found again and a new controller while the pose waits",
         join({frames(20), then([](Machine& m) { m.animators.front()->Rebind(); }), frames(20),
               then([&](Machine& m) {
                   // The new controller moves the hand and the body's position but has no curve
                   // for the arm or the body's scale, so those two show what the old controller
                   // left behind.
                   m.animators.front()->SetController(AnimatorController::Parse(kWobble, "Anim/Wobble"));
               }),
               frames(40)})},
        {"the animator removed while the pose waits",
         join({frames(20), then([&](Machine& m) { m_scene.Destroy(m.animators.front()); }), frames(1),
               then([&](Machine& m) {
                   // The list is emptied in the same step as the flush, before the loop advances
                   // the animators, because its pointers are dangling from here on.
                   m_scene.FlushDestroyed();
                   m.animators.clear();
               }),
               frames(5)})},
        {"two animators turning one child", join({frames(100, 9), trigger("Work"), frames(100)}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh pair, but all the pairs live in the fixture's one scene, so the
        // case's name goes into the object names to tell them apart.
        Machine deferred = Make(std::string("Deferred ") + c.name, true);
        Machine placed = Make(std::string("Placed ") + c.name, false);
        // Taken now because Root() goes through the first animator, which one case removes; the
        // objects themselves stay until the end.
        Transform& deferredRoot = deferred.Root();
        Transform& placedRoot = placed.Root();
        if (c.secondAnimator)
            for (Machine* m : {&deferred, &placed}) {
                // Sits on the same object as the first animator and turns the same hand, so two
                // poses compete for one rotation. It is advanced second in both halves, which
                // keeps the order of the two alike.
                auto* wobble = m->Root().gameObject().AddComponent<Animator>();
                wobble->SetSystem(&m_system);
                wobble->SetController(AnimatorController::Parse(kWobble, "Anim/Wobble"));
                wobble->SetDeferPoses(m == &deferred);
                m->animators.push_back(wobble);
            }
        // Guards against an empty success: if nothing were ever deferred, both halves would do the
        // same work and match without testing anything.
        bool waited = false;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            for (Machine* m : {&deferred, &placed}) {
                if (step.before) step.before(*m);
                for (Animator* a : m->animators)
                    a->Advance(step.dt);
            }
            // Asked before the look, because reading the children in ExpectSame places the pose
            // and would end the waiting.
            for (Animator* a : deferred.animators)
                waited = waited || a->PoseDeferred();
            if (step.look) ExpectSame(deferredRoot, placedRoot, "frame " + std::to_string(i));
            if (HasFatalFailure()) return;
        }
        EXPECT_TRUE(waited) << "the pose never waited for a reader";
        // Every case is compared here, also those without a look on the way, such as the ten
        // seconds of frames(600).
        ExpectSame(deferredRoot, placedRoot, "the end");
    }
}

}  // namespace
}  // namespace fry
