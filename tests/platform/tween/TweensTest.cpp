// Tests of tweens: timing, delays, loops, completion, kill and pause, linked objects, paths, kinds, fades.
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenPath.h"

namespace fry {
namespace {

::testing::AssertionResult Near(const Vec3& actual, const Vec3& expected, float tolerance) {
    // Measures the distance between the points, not each component by itself, and on failure
    // prints both vectors, which a plain EXPECT_TRUE could not show.
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance
           << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// A minimal fade target that starts opaque and exposes its alpha, so a test can read what a fade
// wrote.
class Panel : public IFadeTarget {
public:
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    float alpha = 1.f;
};

class TweensTest : public ::testing::Test {
protected:
    // The scene owns the object, so the returned reference is good until that object is destroyed
    // or the scene goes away.
    Transform& Make(const std::string& name, Transform* parent = nullptr) {
        return scene.CreateGameObject(name, parent)->transform();
    }
    // Passes the same step as scaled and unscaled time, so tweens on either clock advance alike.
    void TickTimes(int n, float dt) {
        for (int i = 0; i < n; ++i)
            tweens.Tick(dt, dt);
    }

    Scene scene;  // before the tweens, so that it outlives them
    Tweens tweens;
    // Declared after the scene because its initializer calls Make, which needs the scene to be
    // constructed already.
    Transform& fry = Make("fry");
};

// ---- timing

TEST_F(TweensTest, MoveIsAtTheStartMiddleAndExactEndOfItsDuration) {
    fry.SetPosition(Vec3(1, 2, 3));
    const Vec3 to(11, -2, 3);
    TweenRef ref = tweens.Move(fry, to, 1.f).SetEase(Ease::Linear);
    // Creating a tween writes nothing; the position first changes in a tick.
    EXPECT_EQ(fry.Position(), Vec3(1, 2, 3));
    TickTimes(1, 0.25f);
    EXPECT_TRUE(Near(fry.Position(), Vec3(3.5f, 1, 3), 1e-5f));
    TickTimes(1, 0.25f);
    EXPECT_TRUE(Near(fry.Position(), Vec3(6, 0, 3), 1e-5f));
    TickTimes(1, 0.25f);
    EXPECT_TRUE(ref.IsActive());
    TickTimes(1, 0.25f);
    // Four steps of 0.25 add up to 1 without rounding, so the tween ends on this tick, and the
    // target must be met exactly and not just nearly.
    EXPECT_EQ(fry.Position(), to);
    EXPECT_FALSE(ref.IsActive());
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweensTest, TheDefaultEaseIsOutQuad) {
    tweens.Move(fry, Vec3(8, 0, 0), 1.f);
    TickTimes(1, 0.5f);
    EXPECT_TRUE(Near(fry.Position(), Vec3(6, 0, 0), 1e-5f));  // 8 * (1 - 0.5²)
}

TEST_F(TweensTest, AFrameLongerThanTheRestLandsExactlyOnTheEnd) {
    // These components have no exact binary form, so interpolating up to t = 1 could miss them by
    // a rounding error. The equality below holds if the end value itself is written.
    const Vec3 to(0.1f, 0.7f, -3.3f);
    tweens.Move(fry, to, 0.3f);
    TickTimes(1, 5.f);
    EXPECT_EQ(fry.Position(), to);
}

TEST_F(TweensTest, TimeScaleZeroFreezesGameTimeTweensButNotUnscaledOnes) {
    Transform& other = Make("other");
    tweens.Move(fry, Vec3(4, 0, 0), 1.f).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on the second argument of Tick, the unscaled time, while the
    // first tween follows the scaled one.
    tweens.Move(other, Vec3(4, 0, 0), 1.f).SetEase(Ease::Linear).SetUpdate(true);
    for (int i = 0; i < 2; ++i)
        tweens.Tick(0.f, 0.25f);
    EXPECT_EQ(fry.Position(), Vec3(0, 0, 0));
    // Two ticks of 0.25 s real time are half of the duration, so the unscaled tween has covered 2
    // of its 4 units.
    EXPECT_TRUE(Near(other.Position(), Vec3(2, 0, 0), 1e-5f));
    // Game time uses only the scaled time, however much real time passes.
    tweens.Tick(0.25f, 10.f);
    EXPECT_TRUE(Near(fry.Position(), Vec3(1, 0, 0), 1e-5f));
}

TEST_F(TweensTest, TheStartValueIsReadWhenTheDelayEndsAndTheRestOfThatFrameCounts) {
    int updates = 0;
    tweens.Move(fry, Vec3(10, 0, 0), 1.f).SetEase(Ease::Linear).SetDelay(0.3f).OnUpdate([&] { ++updates; });
    fry.SetPosition(Vec3(2, 0, 0));  // after creation: the tween must start from here
    TickTimes(1, 0.25f);
    EXPECT_EQ(fry.Position(), Vec3(2, 0, 0));
    // OnUpdate stays silent while the delay runs, because no value is written yet.
    EXPECT_EQ(updates, 0);
    TickTimes(1, 0.25f);  // 0.2 s past the delay
    // The two ticks make 0.5 s, and 0.3 s of them went into the delay. The remaining 0.2 s already
    // moves the object along the 8 units from 2 to 10, to 3.6.
    EXPECT_TRUE(Near(fry.Position(), Vec3(2 + 8 * 0.2f, 0, 0), 1e-5f));
    EXPECT_EQ(updates, 1);
}

TEST_F(TweensTest, TweensQueuedOnOneTransformChainThroughTheirDelays) {
    tweens.Move(fry, Vec3(4, 0, 0), 1.f).SetEase(Ease::Linear);
    // The delay equals the first tween's duration, so this one takes over where the first ends. It
    // has to read its start after the first has written (4, 0, 0).
    tweens.Move(fry, Vec3(4, 4, 0), 1.f).SetEase(Ease::Linear).SetDelay(1.f);
    TickTimes(4, 0.25f);
    EXPECT_EQ(fry.Position(), Vec3(4, 0, 0));
    TickTimes(2, 0.25f);
    // Half a second into the second tween y is half of 4, and x stays at 4. A start value read at
    // creation would have pulled x back towards 0.
    EXPECT_TRUE(Near(fry.Position(), Vec3(4, 2, 0), 1e-5f));
}

// ---- completion, loops

TEST_F(TweensTest, CompletionWritesTheEndValueThenCallsOnUpdateThenOnComplete) {
    std::vector<std::string> calls;
    TweenRef ref = tweens.To([] { return 0.f; },
                             [&](float v) { calls.push_back("set " + std::to_string(v)); }, 2.f, 0.5f);
    ref.SetEase(Ease::Linear).OnUpdate([&] { calls.push_back("update"); }).OnComplete([&] {
        // The callback reads ref by reference while it runs. The tween still counts as active
        // inside OnComplete and is ended once that returns.
        calls.push_back(ref.IsActive() ? "complete (active)" : "complete (ended)");
    });
    TickTimes(2, 0.25f);
    // A quarter second of the half gives 1 and the next gives 2. There is no "set 0" entry, since
    // the setter first runs with a value that has advanced.
    const std::vector<std::string> expected = {"set " + std::to_string(1.f), "update",
                                               "set " + std::to_string(2.f), "update", "complete (active)"};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(ref.IsActive());
}

// The label is free text for failure messages. It has spaces, which test names don't allow, so the
// suite below names its cases by index.
struct LoopCase {
    const char* label;
    int count;
    LoopType type;
    int ticks;  // of 0.25 s; the tween lasts 1 s per cycle
    float expectedX;
    bool expectedActive;
};

class TweenLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoopTest, PlaysTheCyclesAndEndsWhereTheLastOneEnds) {
    const LoopCase& c = GetParam();
    Scene scene;
    Tweens tweens;
    Transform& t = scene.CreateGameObject("loop")->transform();
    // A counter and not a flag, so that an OnComplete fired once per cycle instead of once at the
    // very end would show.
    int completions = 0;
    TweenRef ref =
        tweens.Move(t, Vec3(4, 0, 0), 1.f).SetEase(Ease::Linear).SetLoops(c.count, c.type).OnComplete([&] {
            ++completions;
        });
    for (int i = 0; i < c.ticks; ++i)
        tweens.Tick(0.25f, 0.25f);
    EXPECT_NEAR(t.Position().x, c.expectedX, 1e-5f) << c.label;
    EXPECT_EQ(ref.IsActive(), c.expectedActive) << c.label;
    EXPECT_EQ(completions, c.expectedActive ? 0 : 1) << c.label;
}

// Five ticks are 1.25 s, a quarter into the second cycle, so Restart stands at 1. Six ticks of
// Yoyo are halfway back, at 2. The endless case runs 403 ticks, or 100.75 s: after 100 whole
// cycles the next goes forward again, and three quarters of 4 is 3. An even number of Yoyo cycles
// ends at the start, an odd number at the target.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{"restart, into the second cycle", 2, LoopType::Restart, 5, 1.f, true},
                      LoopCase{"restart ends at the end", 2, LoopType::Restart, 8, 4.f, false},
                      LoopCase{"yoyo comes back", 2, LoopType::Yoyo, 6, 2.f, true},
                      LoopCase{"yoyo of two ends at the start", 2, LoopType::Yoyo, 8, 0.f, false},
                      LoopCase{"yoyo of three ends at the end", 3, LoopType::Yoyo, 12, 4.f, false},
                      LoopCase{"zero plays once", 0, LoopType::Restart, 4, 4.f, false},
                      LoopCase{"for ever", -1, LoopType::Yoyo, 403, 3.f, true}),
    [](const ::testing::TestParamInfo<LoopCase>& param) { return "Case" + std::to_string(param.index); });

// ---- kill, pause

TEST_F(TweensTest, AKilledTweenNeverCompletesAndItsRefBecomesANoOp) {
    bool completed = false;
    TweenRef ref =
        tweens.Move(fry, Vec3(10, 0, 0), 1.f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    TickTimes(1, 0.5f);
    // Kill returns whether it ended something, so the second call with the same handle returns
    // false.
    EXPECT_TRUE(tweens.Kill(ref.Handle()));
    EXPECT_FALSE(tweens.Kill(ref.Handle()));
    TickTimes(4, 0.5f);
    EXPECT_FALSE(completed);
    // A killed tween leaves the object where it was, at half of 10; it neither rewinds nor jumps
    // to the end.
    EXPECT_TRUE(Near(fry.Position(), Vec3(5, 0, 0), 1e-5f));
    EXPECT_FALSE(ref.IsActive());
    EXPECT_FALSE(ref.IsPlaying());
    // Calls on the ref of an ended tween still chain but change nothing, so the callback set here
    // must not run or bring the tween back.
    ref.SetEase(Ease::InQuad).SetDelay(1.f).SetLoops(3).Play().OnComplete([&] { completed = true; });
    ref.Kill();
    EXPECT_FALSE(tweens.IsActive(ref.Handle()));
    EXPECT_EQ(tweens.Count(), 0);
    // A default-made ref belongs to no tween at all and takes the same calls without effect.
    TweenRef none;
    none.SetEase(Ease::Linear).Pause().Kill();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweensTest, KillAllEndsTheTweensOfOneKeyOnly) {
    Transform& other = Make("other");
    int key = 0;
    float value = 0.f;
    tweens.Move(fry, Vec3(1, 0, 0), 1.f);
    tweens.Scale(fry, Vec3(2), 1.f);
    TweenRef otherMove = tweens.Move(other, Vec3(1, 0, 0), 1.f);
    // A generic tween has no object to be found by, so SetTarget gives it a key. Move and Scale
    // use their transform as the key without being told.
    TweenRef keyed = tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f).SetTarget(&key);
    TweenRef keyless = tweens.Value(0.f, 1.f, 1.f, [](float) {});
    EXPECT_EQ(tweens.KillAll(&fry), 2);
    EXPECT_EQ(tweens.KillAll(&fry), 0);
    // Null is not a wildcard: the keyless tween must survive this call.
    EXPECT_EQ(tweens.KillAll(nullptr), 0);
    EXPECT_TRUE(otherMove.IsActive());
    EXPECT_EQ(tweens.KillAll(&key), 1);
    EXPECT_FALSE(keyed.IsActive());
    EXPECT_TRUE(keyless.IsActive());
    // What remains is the move of the other object and the keyless value.
    EXPECT_EQ(tweens.Count(), 2);
    TickTimes(1, 0.5f);
    // Both tweens of this object were killed before their first tick, so position and scale are as
    // they were made.
    EXPECT_EQ(fry.Position(), Vec3(0, 0, 0));
    EXPECT_EQ(fry.LocalScale(), Vec3(1));
}

TEST_F(TweensTest, APausedTweenKeepsItsProgress) {
    TweenRef ref = tweens.Move(fry, Vec3(8, 0, 0), 1.f).SetEase(Ease::Linear);
    TickTimes(1, 0.25f);
    ref.Pause();
    EXPECT_TRUE(ref.IsActive());
    EXPECT_FALSE(ref.IsPlaying());
    // The pause lasts 2.5 s, longer than the whole tween, so any time that leaked into its
    // progress would finish it.
    TickTimes(10, 0.25f);
    EXPECT_TRUE(Near(fry.Position(), Vec3(2, 0, 0), 1e-5f));
    ref.Play();
    TickTimes(1, 0.25f);
    // The quarter second after Play adds to the quarter before the pause, which makes half of 8.
    EXPECT_TRUE(Near(fry.Position(), Vec3(4, 0, 0), 1e-5f));
}

TEST_F(TweensTest, PauseAllAndPlayAllWorkByKeyAndCountChanges) {
    Transform& other = Make("other");
    tweens.Move(fry, Vec3(8, 0, 0), 1.f).SetEase(Ease::Linear);
    tweens.Scale(fry, Vec3(3), 1.f).SetEase(Ease::Linear);
    tweens.Move(other, Vec3(8, 0, 0), 1.f).SetEase(Ease::Linear);
    EXPECT_EQ(tweens.PauseAll(&fry), 2);
    // The result counts the tweens whose state changed, not those that match the key, so pausing
    // them again gives 0.
    EXPECT_EQ(tweens.PauseAll(&fry), 0);
    TickTimes(1, 0.5f);
    EXPECT_EQ(fry.Position(), Vec3(0, 0, 0));
    EXPECT_TRUE(Near(other.Position(), Vec3(4, 0, 0), 1e-5f));
    EXPECT_EQ(tweens.PlayAll(&fry), 2);
    TickTimes(1, 0.5f);
    EXPECT_TRUE(Near(fry.Position(), Vec3(4, 0, 0), 1e-5f));
    // The scale goes from 1 to 3, so half of the duration gives 2, with nothing counted from the
    // paused tick.
    EXPECT_TRUE(Near(fry.LocalScale(), Vec3(2), 1e-5f));
}

// ---- callbacks changing the tween list

TEST_F(TweensTest, ACallbackCanKillOtherTweensAndMakeNewOnes) {
    Transform& before = Make("before");
    Transform& after = Make("after");
    Transform& made = Make("made");
    bool afterCompleted = false;
    TweenRef madeRef;
    // The order of creation matters here: tweens are stepped in that order, so this one has moved
    // by the time the callback runs and the one made last has not.
    TweenRef beforeRef = tweens.Move(before, Vec3(4, 0, 0), 1.f).SetEase(Ease::Linear);
    // Lasting 0.5 s, this tween completes within the first tick, so its callback changes the tween
    // list while Tick is still going through it.
    tweens.Move(fry, Vec3(4, 0, 0), 0.5f).OnComplete([&] {
        beforeRef.Kill();        // already stepped this tick
        tweens.KillAll(&after);  // not yet stepped: it does not move at all
        madeRef = tweens.Move(made, Vec3(4, 0, 0), 1.f).SetEase(Ease::Linear);
    });
    TweenRef afterRef = tweens.Move(after, Vec3(4, 0, 0), 1.f).SetEase(Ease::Linear);
    afterRef.OnComplete([&] { afterCompleted = true; });
    TickTimes(1, 0.5f);
    EXPECT_TRUE(Near(before.Position(), Vec3(2, 0, 0), 1e-5f));
    EXPECT_EQ(after.Position(), Vec3(0, 0, 0));
    EXPECT_FALSE(beforeRef.IsActive());
    EXPECT_FALSE(afterRef.IsActive());
    // Made during the tick: it starts on the next one.
    EXPECT_TRUE(madeRef.IsActive());
    // A tween added during a tick must not be stepped by that same tick, or the object would
    // already have moved.
    EXPECT_EQ(made.Position(), Vec3(0, 0, 0));
    TickTimes(1, 0.5f);
    EXPECT_TRUE(Near(made.Position(), Vec3(2, 0, 0), 1e-5f));
    EXPECT_FALSE(afterCompleted);
    // Just the tween made in the callback is left, half done after its first tick of 0.5 s.
    EXPECT_EQ(tweens.Count(), 1);
}

TEST_F(TweensTest, ATweenKilledFromItsOwnLastOnUpdateDoesNotComplete) {
    bool completed = false;
    // Declared apart from its assignment because the lambda captures it by reference and needs it
    // to hold the finished tween's handle when it runs.
    TweenRef ref;
    ref = tweens.Value(0.f, 1.f, 0.5f, [](float) {}).OnUpdate([&] { ref.Kill(); }).OnComplete([&] {
        completed = true;
    });
    // One second covers the whole 0.5 s, so the first OnUpdate is also the last. The tween must be
    // looked at again after that callback, before it completes.
    TickTimes(1, 1.f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(ref.IsActive());
}

TEST_F(TweensTest, ACallbackThatReplacesItselfAndClearsEverythingIsSafe) {
    int calls = 0;
    TweenRef ref;
    ref = tweens.Value(0.f, 1.f, 1.f, [](float) {});
    // A string of 200 characters lies on the heap, beyond the space a short string has inside the
    // object. Reading it after the callback was replaced shows whether the captures are still
    // alive.
    ref.OnUpdate([&, big = std::string(200, 'x')] {
        ++calls;
        ref.OnUpdate([&] { ++calls; });  // frees the running callback's captures unless it is kept alive
        EXPECT_EQ(big.size(), 200u);
        tweens.Clear();
    });
    // A second tween stands behind the first, so Clear empties the list while Tick still has an
    // entry to visit.
    tweens.Value(0.f, 1.f, 1.f, [](float) {});
    TickTimes(2, 0.25f);
    // The replacement callback must not run: Clear ended its tween in the same tick that set it.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tweens.Count(), 0);
}

// Ended tweens are kept and used again for new ones: a new tween starts from a fresh state, whatever the
// one before it in that place was set to, and the old handle stays dead.
TEST_F(TweensTest, ATweenMadeAfterOthersEndedStartsFresh) {
    Transform& box = Make("Box");
    Transform& other = Make("Other");
    int oldCalls = 0;
    TweenRef old = tweens.Move(box, Vec3(10, 0, 0), 1.f);
    // Every setting here differs from the default, so one carried over into the next tween would
    // change its timing, looping or clock.
    old.SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(3, LoopType::Yoyo).SetUpdate(true);
    old.OnUpdate([&] { ++oldCalls; }).OnComplete([&] { ++oldCalls; });
    old.SetLink(other.gameObject());
    old.Kill();
    int completes = 0;
    TweenRef fresh = tweens.Move(box, Vec3(0, 0, 4), 1.f);
    fresh.OnComplete([&] { ++completes; });
    // Destroying the old link's object after the new tween exists is what would end the new one if
    // the link had been kept.
    scene.Destroy(&other.gameObject());
    scene.FlushDestroyed();  // the old tween's link is gone: the new one must not be tied to it
    tweens.Tick(0.5f, 0.f);  // game time only: the old tween's unscaled setting is not kept either
    // The default ease (OutQuad), no delay: three quarters of the way at half the duration.
    EXPECT_TRUE(Near(box.Position(), Vec3(0, 0, 3), 1e-4f));
    // The first of these ticks reaches the end. The second shows that the old three loops are gone
    // and that OnComplete runs once.
    TickTimes(2, 0.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweensTest, AnExceptionInACallbackIsLoggedAndEndsOnlyThatTween) {
    LogCapture cap;
    // The exception comes from the setter, inside Tick. It must not leave Tick, or the tweens
    // behind this one would miss their step; its text is added to the log line.
    TweenRef bad = tweens.Value(0.f, 1.f, 1.f, [](float) { throw std::runtime_error("hot oil"); });
    TweenRef good = tweens.Move(fry, Vec3(1, 0, 0), 1.f);
    TickTimes(1, 0.25f);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "A tween was ended by an exception in its callbacks: hot oil"));
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
}

// ---- linked objects

TEST_F(TweensTest, ATweenOnADestroyedObjectEndsWithoutTouchingIt) {
    Transform& gone = Make("gone");
    Transform& freed = Make("freed");
    int calls = 0;
    TweenRef marked =
        tweens.Move(gone, Vec3(4, 0, 0), 1.f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    // A paused tween is not advanced, yet it still has to end with its object, or it would stay in
    // the count for good.
    TweenRef paused = tweens.Scale(gone, Vec3(2), 1.f).Pause();
    // At the destruction below, this one is still in its delay and has not read a start value, so
    // it must notice that the object is gone before reading it.
    TweenRef delayed = tweens.Rotate(freed, Vec3(0, 90, 0), 1.f).SetDelay(0.5f).OnComplete([&] { ++calls; });
    TickTimes(1, 0.25f);
    // The single call is the OnUpdate of the running move; the paused and the delayed tween have
    // been silent. The later check compares with this number.
    ASSERT_EQ(calls, 1);

    scene.Destroy(&gone.gameObject());            // marked: still in memory until the end of the frame
    scene.DestroyImmediate(&freed.gameObject());  // gone from memory at once
    TickTimes(1, 0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(marked.IsActive());
    EXPECT_FALSE(paused.IsActive());
    EXPECT_FALSE(delayed.IsActive());
    scene.FlushDestroyed();
    TickTimes(4, 0.25f);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweensTest, ATweenEndsSilentlyWhenItsLinkedObjectIsDestroyed) {
    GameObject* owner = scene.CreateGameObject("owner");
    auto value = std::make_unique<float>(0.f);
    // The getter and setter use a bare pointer that keeps nothing alive. The link to the owner is
    // the one thing that tells the tween when to stop using it.
    float* raw = value.get();
    bool completed = false;
    TweenRef ref = tweens.To([raw] { return *raw; }, [raw](float v) { *raw = v; }, 1.f, 1.f)
                       .SetLink(*owner)
                       .OnComplete([&] { completed = true; });
    TickTimes(1, 0.25f);
    // The owner goes before the value, and no tick comes between, so the next tick must see the
    // broken link before it calls the setter.
    scene.DestroyImmediate(owner);
    value.reset();  // what the owner held goes with it: the setter must not run again
    TickTimes(4, 0.25f);
    EXPECT_FALSE(ref.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweensTest, AFadeEndsWhenItsTargetIsDestroyed) {
    auto panel = std::make_unique<Panel>();
    TweenRef fade = tweens.Fade(*panel, 0.f, 1.f).SetEase(Ease::Linear);
    TickTimes(2, 0.25f);
    EXPECT_NEAR(panel->alpha, 0.5f, 1e-5f);
    panel.reset();
    // The fade ends as soon as the target is destroyed, without waiting for a tick. Nothing may
    // call SetAlpha on the target after this point.
    EXPECT_FALSE(fade.IsActive());
    TickTimes(4, 0.25f);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweensTest, AFadeTargetMayOutliveTheTweenSystem) {
    Panel panel;
    {
        Tweens local;
        // The fade is still running when the tween system is destroyed. The panel is destroyed
        // later, and its destructor must not reach back into the system that is gone.
        local.Fade(panel, 0.f, 1.f);
        local.Tick(0.25f, 0.25f);
    }
    // Shows that the fade had really started, so the case covers a target with a live tween.
    EXPECT_LT(panel.alpha, 1.f);
}

// ---- transform kinds

TEST_F(TweensTest, LocalMoveAndMoveWorkInTheirOwnSpaces) {
    Transform& parent = Make("parent");
    parent.SetPosition(Vec3(5, 0, 0));
    parent.SetLocalScale(Vec3(2));
    Transform& local = Make("local", &parent);
    Transform& world = Make("world", &parent);
    tweens.LocalMove(local, Vec3(1, 0, 0), 0.5f);
    tweens.Move(world, Vec3(1, 0, 0), 0.5f);
    TickTimes(1, 0.5f);
    EXPECT_EQ(local.LocalPosition(), Vec3(1, 0, 0));
    // The parent stands at 5 with a scale of 2, so the local position 1 lies at 5 + 2 * 1 = 7 in
    // the world.
    EXPECT_TRUE(Near(local.Position(), Vec3(7, 0, 0), 1e-5f));
    // The world target passes through the parent's transform, where it is stored as -2, so this is
    // compared with a tolerance.
    EXPECT_TRUE(Near(world.Position(), Vec3(1, 0, 0), 1e-5f));
}

TEST_F(TweensTest, RotateTakesTheShortestWayAndEndsOnTheTarget) {
    fry.SetEulerAngles(Vec3(0, 10, 0));
    tweens.Rotate(fry, Vec3(0, 290, 0), 1.f).SetEase(Ease::Linear);  // 80 degrees back, not 280 on
    TickTimes(2, 0.25f);
    // Half of the 80 degrees back from 10 is -30, which reads as 330. The long way round would
    // show 150 here.
    EXPECT_NEAR(fry.EulerAngles().y, 330.f, 1e-3f);
    TickTimes(2, 0.25f);
    const Quat expected = math::QuatFromEuler(Vec3(0, 290, 0));
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(fry.Rotation(), expected)), 1.f, 1e-6f);
}

TEST_F(TweensTest, LocalRotateTurnsRelativeToTheParent) {
    Transform& parent = Make("parent");
    parent.SetEulerAngles(Vec3(0, 90, 0));
    Transform& child = Make("child", &parent);
    tweens.LocalRotate(child, Vec3(0, 90, 0), 0.5f);
    TickTimes(1, 0.5f);
    EXPECT_NEAR(child.LocalEulerAngles().y, 90.f, 1e-3f);
    // The local 90 degrees come on top of the parent's 90.
    EXPECT_NEAR(child.EulerAngles().y, 180.f, 1e-3f);
}

TEST_F(TweensTest, LookAtEndsFacingThePointFromWhereTheObjectStarted) {
    fry.SetPosition(Vec3(1, 0, 1));
    tweens.LookAt(fry, Vec3(1, 0, 11), 1.f);  // straight ahead: +z
    // An object at the origin looking at a point on the negative x axis needs a real quarter turn,
    // whereas the first one already faces its target.
    tweens.LookAt(Make("side"), Vec3(-5, 0, 0), 1.f);
    TickTimes(4, 0.25f);
    EXPECT_TRUE(Near(fry.Forward(), Vec3(0, 0, 1), 1e-5f));
    EXPECT_TRUE(Near(scene.FindByName("side")->transform().Forward(), Vec3(-1, 0, 0), 1e-5f));
}

TEST_F(TweensTest, ScaleRunsOnTheLocalScale) {
    fry.SetLocalScale(Vec3(2));
    tweens.Scale(fry, Vec3(4, 2, 0), 1.f).SetEase(Ease::Linear);
    TickTimes(2, 0.25f);
    // Each axis runs by itself: 2 to 4 gives 3, 2 to 2 stays, and 2 to 0 gives 1.
    EXPECT_TRUE(Near(fry.LocalScale(), Vec3(3, 2, 1), 1e-5f));
}

// ---- paths

class PathTweenTest : public TweensTest {
protected:
    // An L: 10 along x, then 10 along z. The reflected ends make both halves mirror images, so half the
    // arc length is exactly at the corner.
    const std::vector<Vec3> points = {Vec3(10, 0, 0), Vec3(10, 0, 10)};
};

TEST_F(PathTweenTest, StartsAtTheStartPassesTheCornerHalfwayAndEndsExactlyOnTheLastPoint) {
    TweenRef ref = tweens.Path(fry, points, 2.f).SetEase(Ease::Linear);
    // A tick of zero length starts the tween without advancing it, so the beginning of the path
    // can be checked.
    tweens.Tick(0.f, 0.f);
    EXPECT_TRUE(Near(fry.Position(), Vec3(0, 0, 0), 1e-6f));
    TickTimes(1, 1.f);
    EXPECT_TRUE(Near(fry.Position(), Vec3(10, 0, 0), 1e-3f));
    TickTimes(1, 1.f);
    // The curve is compared with a tolerance along the way, but the last point has to be met
    // exactly.
    EXPECT_EQ(fry.Position(), points.back());
    EXPECT_FALSE(ref.IsActive());
}

TEST_F(PathTweenTest, MovesAtConstantSpeedAlongTheCurve) {
    tweens.Path(fry, points, 1.f).SetEase(Ease::Linear);
    std::vector<Vec3> seen = {fry.Position()};
    for (int i = 0; i < 20; ++i) {
        tweens.Tick(0.05f, 0.05f);
        seen.push_back(fry.Position());
    }
    // The path tween puts the object's own position in front of the given points, so the same
    // curve is rebuilt here with the origin first.
    const float length = TweenPath({Vec3(0), points[0], points[1]}).Length();
    // The distance between two frames is a straight chord, slightly shorter than the arc where the
    // path bends. The 5 percent allowance takes that in, while uneven speed along the curve would
    // go beyond it.
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_NEAR(glm::length(seen[i] - seen[i - 1]), length / 20.f, length / 20.f * 0.05f) << "step " << i;
}

TEST_F(PathTweenTest, TheEaseAppliesToTheArcLengthFraction) {
    tweens.Path(fry, points, 2.f);  // OutQuad: at half the time, three quarters of the length
    TickTimes(1, 1.f);
    const TweenPath path({Vec3(0), points[0], points[1]});
    EXPECT_TRUE(Near(fry.Position(), path.PointAt(0.75f), 1e-4f));
    // Half of the length would be the corner, where z is 0, so a z above 2 shows that the ease was
    // applied to the distance travelled.
    EXPECT_GT(fry.Position().z, 2.f);
}

TEST_F(PathTweenTest, StartsFromWhereTheObjectIsWhenTheTweenStarts) {
    // One point: a straight line from the start, so halfway is the middle.
    tweens.Path(fry, {Vec3(0, 0, 20)}, 1.f).SetEase(Ease::Linear).SetDelay(1.f);
    // The object moves after the tween was made but during its delay. Halfway from 10 to 20 is 15;
    // a start read at creation would give 10.
    fry.SetPosition(Vec3(0, 0, 10));
    TickTimes(1, 1.f);
    TickTimes(1, 0.5f);
    EXPECT_TRUE(Near(fry.Position(), Vec3(0, 0, 15), 1e-3f));
}

TEST_F(PathTweenTest, AnEmptyPathIsLoggedAndStaysPut) {
    LogCapture cap;
    fry.SetPosition(Vec3(3, 0, 0));
    bool completed = false;
    // An empty path still makes a tween that lasts its time and completes, so whatever waits for
    // OnComplete goes on.
    tweens.Path(fry, {}, 0.5f).OnComplete([&] { completed = true; });
    EXPECT_TRUE(
        cap.Contains(LogLevel::Warning, "Tweens::Path was given no points; the object stays where it is"));
    TickTimes(2, 0.25f);
    EXPECT_EQ(fry.Position(), Vec3(3, 0, 0));
    EXPECT_TRUE(completed);
}

// ---- generic values and fades

TEST_F(TweensTest, GenericTweensRunEveryValueKindThroughGetterAndSetter) {
    float f = 1.f;
    Vec2 v2(0.f);
    Vec3 v3(0.f);
    Color c(1, 1, 1, 0);
    float value = -1.f;
    Panel panel;
    tweens.To([&] { return f; }, [&](float x) { f = x; }, 3.f, 1.f).SetEase(Ease::Linear);
    tweens.To([&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2(2, 4), 1.f).SetEase(Ease::Linear);
    tweens.To([&] { return v3; }, [&](Vec3 x) { v3 = x; }, Vec3(2, 4, 6), 1.f).SetEase(Ease::Linear);
    tweens.To([&] { return c; }, [&](Color x) { c = x; }, Color(0, 0, 0, 1), 1.f).SetEase(Ease::Linear);
    tweens.Value(10.f, 20.f, 1.f, [&](float x) { value = x; }).SetEase(Ease::Linear);
    tweens.Fade(panel, 0.f, 1.f).SetEase(Ease::Linear);
    f = 2.f;  // read at the start, not at creation
    TickTimes(2, 0.25f);
    // The start was read as 2 in the first tick, and halfway to 3 is 2.5. The value at creation,
    // 1, would have given 2.
    EXPECT_NEAR(f, 2.5f, 1e-5f);
    EXPECT_NEAR(glm::length(v2 - Vec2(1, 2)), 0.f, 1e-5f);
    EXPECT_TRUE(Near(v3, Vec3(1, 2, 3), 1e-5f));
    EXPECT_NEAR(glm::length(c - Color(0.5f, 0.5f, 0.5f, 0.5f)), 0.f, 1e-5f);
    EXPECT_NEAR(value, 15.f, 1e-5f);
    EXPECT_NEAR(panel.alpha, 0.5f, 1e-5f);
    TickTimes(2, 0.25f);
    // At the end each kind of value is compared exactly, as the end value is written as given and
    // not interpolated.
    EXPECT_EQ(f, 3.f);
    EXPECT_EQ(v2, Vec2(2, 4));
    EXPECT_EQ(v3, Vec3(2, 4, 6));
    EXPECT_EQ(c, Color(0, 0, 0, 1));
    EXPECT_EQ(value, 20.f);
    EXPECT_EQ(panel.alpha, 0.f);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweensTest, AFadeIsKeyedByItsTarget) {
    Panel panel;
    Panel other;
    tweens.Fade(panel, 0.f, 1.f);
    tweens.Fade(other, 0.f, 1.f);
    // The key is the address of the IFadeTarget part. In a class with several bases it can differ
    // from the address of the object, so the cast names the right one.
    EXPECT_EQ(tweens.KillAll(static_cast<IFadeTarget*>(&panel)), 1);
    TickTimes(1, 0.5f);
    // The killed fade had not been ticked, so the panel keeps its full alpha while the other one
    // fades.
    EXPECT_EQ(panel.alpha, 1.f);
    EXPECT_LT(other.alpha, 1.f);
}

TEST_F(TweensTest, BadInputIsLoggedWithASoundDefault) {
    LogCapture cap;
    TweenRef none = tweens.To(
        std::function<float()>(), [](float) {}, 1.f, 1.f);
    EXPECT_TRUE(
        cap.Contains(LogLevel::Warning, "Tweens::To was given no getter or no setter; no tween made"));
    EXPECT_FALSE(none.IsActive());
    // The ref from a refused call can be chained like any other, so callers need no check before
    // they set options.
    none.SetEase(Ease::Linear).OnComplete([] {});

    TweenRef noCallback = tweens.Value(0.f, 1.f, 1.f, nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "Tweens::Value was given no callback; no tween made"));
    EXPECT_FALSE(noCallback.IsActive());

    // Both bad values are handled separately and the tween is still made: without delay or
    // duration, even a tick of 0.01 s brings it to its end.
    tweens.Move(fry, Vec3(3, 0, 0), -1.f).SetDelay(-2.f);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning,
                             "Tweens::Move was given a negative or invalid duration; it ends at once"));
    EXPECT_TRUE(cap.Contains(LogLevel::Warning,
                             "TweenRef::SetDelay was given a negative or invalid delay; no delay"));
    TickTimes(1, 0.01f);
    EXPECT_EQ(fry.Position(), Vec3(3, 0, 0));
    EXPECT_EQ(tweens.Count(), 0);
}

}  // namespace
}  // namespace fry
