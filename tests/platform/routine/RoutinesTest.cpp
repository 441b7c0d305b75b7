// Tests of delayed routines: resume order, waits, nesting, stopping, object links and escaped exceptions.
#include "platform/routine/Routines.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/scene/Scene.h"

namespace fry {
namespace {

using Trace = std::vector<std::string>;

// Sets a flag when the routine's frame is freed (its locals are destroyed).
struct FrameProbe {
    // Points at a flag owned by the test, which must still exist when the frame is destroyed.
    bool* freed;
    ~FrameProbe() { *freed = true; }
};

// Logs one entry inside Start and one more at each resume, so a count of 2 gives name0, name1 and
// then the end entry on the second tick. The name is taken by value and lives in the frame; the
// trace is a reference and must outlive the routine.
Routine Ticker(Trace& trace, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        trace.push_back(name + std::to_string(i));
        co_await NextFrame();
    }
    trace.push_back(name + " end");
}

// The co_return is what makes this a coroutine, since it has no wait.
Routine Instant(Trace& trace) {
    trace.push_back("ran");
    co_return;
}

// The loop has no exit, so the probe's flag is set only when something destroys the frame. The
// count goes up after the wait, so it gives the number of resumes and leaves out the run inside
// Start.
Routine WaitingForever(bool& freed, int& resumed) {
    FrameProbe probe{&freed};
    for (;;) {
        co_await NextFrame();
        ++resumed;
    }
}

class RoutinesTest : public ::testing::Test {
protected:
    // The fixture outlives the locals of a test body. A routine with a FrameProbe must therefore
    // be finished or stopped, and its copies dropped, before the body ends, or the probe would
    // write to a flag that is gone.
    Routines routines;
    Trace trace;
};

// ---- start and order

TEST_F(RoutinesTest, StartRunsUpToTheFirstWaitAndARoutineWithoutWaitsEndsInsideStart) {
    const RoutineHandle waiting = routines.Start(Ticker(trace, "a", 2));
    EXPECT_EQ(trace, Trace({"a0"}));
    EXPECT_TRUE(routines.IsRunning(waiting));

    const RoutineHandle instant = routines.Start(Instant(trace));
    EXPECT_EQ(trace, Trace({"a0", "ran"}));
    // A handle stays true after its routine has ended; it tells that the start succeeded, while
    // IsRunning tells whether the routine is still going.
    EXPECT_TRUE(instant);
    EXPECT_FALSE(routines.IsRunning(instant));
    EXPECT_EQ(routines.Count(), 1);
}

TEST_F(RoutinesTest, TickResumesInStartOrder) {
    routines.Start(Ticker(trace, "a", 3));
    routines.Start(Ticker(trace, "b", 1));
    routines.Start(Ticker(trace, "c", 3));
    trace.clear();
    routines.Tick(0.1f, 0.1f);
    // With one step, b leaves its loop on the first resume and ends. Its ending in the middle of
    // the tick must not make the tick pass over c.
    EXPECT_EQ(trace, Trace({"a1", "b end", "c1"}));
    trace.clear();
    routines.Tick(0.1f, 0.1f);
    EXPECT_EQ(trace, Trace({"a2", "c2"}));
    EXPECT_EQ(routines.Count(), 2);
}

// Calls Start from inside Tick, so the list of routines grows while it is being worked through.
Routine Spawner(Routines& routines, Trace& trace) {
    co_await NextFrame();
    trace.push_back("spawner");
    routines.Start(Ticker(trace, "child", 3));
    trace.push_back("spawner after start");
}

TEST_F(RoutinesTest, RoutineStartedDuringATickRunsToItsFirstWaitButIsNotResumedInThatTick) {
    routines.Start(Spawner(routines, trace));
    routines.Tick(0.1f, 0.1f);
    // child0 sits between the spawner's two entries because Start runs the child at once, before
    // returning. A child1 here would mean that the new routine was also resumed by the tick that
    // started it.
    EXPECT_EQ(trace, Trace({"spawner", "child0", "spawner after start"}));
    trace.clear();
    routines.Tick(0.1f, 0.1f);
    EXPECT_EQ(trace, Trace({"child1"}));
}

TEST_F(RoutinesTest, ARoutineStartsOnlyOnceAndEmptyRoutinesAreRefused) {
    LogCapture cap;
    // Kept in a variable so that the same routine can be handed to Start twice.
    Routine r = Ticker(trace, "a", 2);
    EXPECT_TRUE(routines.Start(r));
    EXPECT_FALSE(routines.Start(r, "again"));
    EXPECT_TRUE(cap.Contains(
        LogLevel::Warning,
        "Routines::Start was given a routine that has already run ('again'); a routine runs once"));
    EXPECT_FALSE(routines.Start(Routine{}));
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "Routines::Start was given an empty routine"));
    // The refused second start neither ran the body again nor disturbed the first one, which is
    // still waiting.
    EXPECT_EQ(trace, Trace({"a0"}));
    EXPECT_EQ(routines.Count(), 1);
}

// ---- timed waits

Routine TimedWait(int& resumedOnTick, const int& tick, bool realtime, float seconds) {
    if (realtime)
        co_await WaitSecondsRealtime(seconds);
    else
        co_await WaitSeconds(seconds);
    // Read through the reference at the moment of resuming, so it gives the number of the tick in
    // progress.
    resumedOnTick = tick;
}

// The two time steps differ in the cases that tell the clocks apart, so a wait on the wrong clock
// ends on another tick: 1 s takes 4 ticks at 0.25 but 2 at 0.5.
struct TimedCase {
    const char* label;
    bool realtime;
    float seconds;
    float dt;
    float unscaledDt;
    int expectedTick;  // 0: not within the ticks run
};

class RoutineTimedWaitTest : public ::testing::TestWithParam<TimedCase> {};

TEST_P(RoutineTimedWaitTest, ResumesOnTheFirstTickWhereTheTimeSinceTheWaitReachesIt) {
    const TimedCase& c = GetParam();
    LogCapture cap;  // the negative case warns
    Routines routines;
    int tick = 0;
    int resumedOn = 0;
    routines.Start(TimedWait(resumedOn, tick, c.realtime, c.seconds));
    // Counts with the outer variable because the routine holds a reference to it; a new loop
    // variable would leave the routine reading 0. Twelve ticks are enough for the slowest case
    // that resumes, which needs 8.
    for (tick = 1; tick <= 12; ++tick)
        routines.Tick(c.dt, c.unscaledDt);
    EXPECT_EQ(resumedOn, c.expectedTick) << c.label;
}

// The steps are binary fractions, so their sums are exact and 4 x 0.25 reaches 1 without rounding.
// For 0.6 s at 0.25 the sums are 0.25, 0.5 and 0.75, and the third is the first to reach the wait.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineTimedWaitTest,
    ::testing::Values(TimedCase{"game time, 1 s at 0.25", false, 1.f, 0.25f, 0.5f, 4},
                      TimedCase{"game time ignores real time", false, 1.f, 0.5f, 0.125f, 2},
                      TimedCase{"real time, 1 s at 0.5", true, 1.f, 0.25f, 0.5f, 2},
                      TimedCase{"real time ignores game time", true, 1.f, 0.5f, 0.125f, 8},
                      TimedCase{"game time frozen at time scale 0", false, 1.f, 0.f, 0.25f, 0},
                      TimedCase{"real time runs at time scale 0", true, 1.f, 0.f, 0.25f, 4},
                      TimedCase{"zero resumes on the next tick", false, 0.f, 0.f, 0.f, 1},
                      TimedCase{"between ticks: the later one", false, 0.6f, 0.25f, 0.25f, 3},
                      TimedCase{"negative acts as zero", false, -3.f, 0.25f, 0.25f, 1}),
    [](const ::testing::TestParamInfo<TimedCase>& param) { return "Case" + std::to_string(param.index); });

// ---- conditional waits

Routine Conditional(Trace& trace, const bool& flag, bool until) {
    // Both conditions capture the flag by reference, so a change made by the test between ticks is
    // seen at the next check.
    if (until)
        co_await WaitUntil([&flag] { return flag; });
    else
        co_await WaitWhile([&flag] { return flag; });
    trace.push_back("resumed");
}

TEST_F(RoutinesTest, WaitUntilResumesOnTheFirstTickWhereTheConditionHolds) {
    bool flag = false;
    routines.Start(Conditional(trace, flag, true));
    routines.Tick(0.1f, 0.1f);
    routines.Tick(0.1f, 0.1f);
    EXPECT_TRUE(trace.empty());
    flag = true;
    routines.Tick(0.1f, 0.1f);
    EXPECT_EQ(trace, Trace({"resumed"}));
    EXPECT_EQ(routines.Count(), 0);
}

TEST_F(RoutinesTest, ConditionsAreFirstCheckedOnTheNextTick) {
    bool flag = true;
    routines.Start(Conditional(trace, flag, true));
    // The condition holds already, yet Start returns with the routine still waiting.
    EXPECT_TRUE(trace.empty());
    // Zero time steps are enough, as a condition does not depend on time passing.
    routines.Tick(0.f, 0.f);
    EXPECT_EQ(trace, Trace({"resumed"}));
}

TEST_F(RoutinesTest, WaitWhileResumesOnceTheConditionStopsHolding) {
    bool flag = true;
    routines.Start(Conditional(trace, flag, false));
    routines.Tick(0.1f, 0.1f);
    EXPECT_TRUE(trace.empty());
    flag = false;
    routines.Tick(0.1f, 0.1f);
    EXPECT_EQ(trace, Trace({"resumed"}));
}

Routine EmptyCondition(Trace& trace) {
    co_await WaitUntil(nullptr);
    trace.push_back("resumed");
}

TEST_F(RoutinesTest, AMissingConditionIsLoggedAndEndsOnTheNextTick) {
    LogCapture cap;
    routines.Start(EmptyCondition(trace));
    // Logged while Start runs the body up to its wait, before any tick.
    EXPECT_TRUE(
        cap.Contains(LogLevel::Warning, "WaitUntil was given no condition; it ends on the next tick"));
    routines.Tick(0.1f, 0.1f);
    EXPECT_EQ(trace, Trace({"resumed"}));
}

// ---- nested routines

Routine Child(Trace& trace, bool& freed) {
    // Lives in the child's frame, so the flag tells when that frame goes, separately from the
    // parent's.
    FrameProbe probe{&freed};
    trace.push_back("child start");
    co_await NextFrame();
    trace.push_back("child end");
}

Routine Parent(Trace& trace, bool& childFreed) {
    trace.push_back("parent start");
    co_await Child(trace, childFreed);
    trace.push_back("parent after child");
    co_await NextFrame();
    trace.push_back("parent end");
}

TEST_F(RoutinesTest, AwaitingARoutineRunsItAsANestedStepAndContinuesInTheSameTick) {
    bool childFreed = false;
    const RoutineHandle h = routines.Start(Parent(trace, childFreed));
    EXPECT_EQ(trace, Trace({"parent start", "child start"}));
    routines.Tick(0.1f, 0.1f);
    // The child's end does not cost the parent a tick: it goes on at once to its own next wait.
    EXPECT_EQ(trace, Trace({"parent start", "child start", "child end", "parent after child"}));
    // The child was a temporary in the await expression, so its frame goes once that expression is
    // done, while the parent is still running.
    EXPECT_TRUE(childFreed);
    routines.Tick(0.1f, 0.1f);
    EXPECT_EQ(trace.back(), "parent end");
    EXPECT_FALSE(routines.IsRunning(h));
}

Routine Thrower(Trace& trace) {
    co_await NextFrame();
    trace.push_back("throwing");
    throw std::runtime_error("out of fries");
}

Routine Catcher(Trace& trace) {
    try {
        co_await Thrower(trace);
    } catch (const std::runtime_error& ex) {
        trace.push_back(std::string("caught ") + ex.what());
    }
    // Placed after the handler because C++ does not allow co_await inside a catch block. It also
    // shows that the routine can wait again after catching.
    co_await NextFrame();
    trace.push_back("after");
}

TEST_F(RoutinesTest, AnExceptionFromANestedRoutineComesOutOfTheAwait) {
    LogCapture cap;
    routines.Start(Catcher(trace));
    routines.Tick(0.1f, 0.1f);
    routines.Tick(0.1f, 0.1f);
    EXPECT_EQ(trace, Trace({"throwing", "caught out of fries", "after"}));
    // An exception caught by the awaiting routine counts as handled and is not logged.
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
}

// Takes the routine by value, so the frame holds its own copy for as long as it waits. A routine
// that has not been started runs nested in this one; one that was started separately is just
// waited for.
Routine AwaitOther(Trace& trace, Routine other) {
    co_await other;
    trace.push_back("other done");
}

TEST_F(RoutinesTest, AwaitingARoutineThatRunsOnItsOwnWaitsForItsEnd) {
    Routine other = Ticker(trace, "o", 2);
    routines.Start(other);
    routines.Start(AwaitOther(trace, other));
    routines.Tick(0.1f, 0.1f);
    EXPECT_EQ(trace, Trace({"o0", "o1"}));
    routines.Tick(0.1f, 0.1f);  // "o end" comes before the waiter's check, which is later in start order
    EXPECT_EQ(trace, Trace({"o0", "o1", "o end", "other done"}));
}

// ---- stopping

TEST_F(RoutinesTest, StoppedRoutinesNeverResumeAndTheirFramesAreFreed) {
    struct Probe {
        bool freed = false;
        int resumed = 0;
    };
    Probe byHandle, byObject, named1, named2, other, all;
    const RoutineHandle h = routines.Start(WaitingForever(byHandle.freed, byHandle.resumed));
    // This copy stays with the test, which makes the frame's lifetime differ from that of the
    // routines handed over as temporaries.
    Routine kept = WaitingForever(byObject.freed, byObject.resumed);
    routines.Start(kept);
    routines.Start(WaitingForever(named1.freed, named1.resumed), "fryer");
    routines.Start(WaitingForever(named2.freed, named2.resumed), "fryer");
    routines.Start(WaitingForever(other.freed, other.resumed), "till");
    // Brings each of the five counts to 1, so that a resume after stopping would show as 2.
    routines.Tick(0.1f, 0.1f);

    EXPECT_TRUE(routines.Stop(h));
    // A second stop finds nothing running and reports false.
    EXPECT_FALSE(routines.Stop(h));
    EXPECT_TRUE(routines.Stop(kept));
    // The result is the number of routines stopped, here both that share the name.
    EXPECT_EQ(routines.StopByName("fryer"), 2);
    EXPECT_FALSE(routines.IsRunning(h));
    EXPECT_EQ(routines.Count(), 1);
    routines.Tick(0.1f, 0.1f);

    for (const Probe* p : {&byHandle, &byObject, &named1, &named2})
        EXPECT_EQ(p->resumed, 1);
    // byObject is left out because kept still holds its frame.
    for (const Probe* p : {&byHandle, &named1, &named2})
        EXPECT_TRUE(p->freed);
    EXPECT_EQ(other.resumed, 2);
    EXPECT_FALSE(other.freed);
    // The caller's copy reports the stop and keeps the frame until it goes.
    EXPECT_TRUE(kept.Done());
    EXPECT_FALSE(byObject.freed);
    kept = Routine{};
    EXPECT_TRUE(byObject.freed);

    // Not ticked before StopAll, but Start has already run it to its first wait, so its probe
    // exists and can report the frame going.
    routines.Start(WaitingForever(all.freed, all.resumed));
    routines.StopAll();
    EXPECT_EQ(routines.Count(), 0);
    EXPECT_TRUE(other.freed);
    EXPECT_TRUE(all.freed);
}

TEST_F(RoutinesTest, ACopyKeepsTheFrameAliveUntilItGoes) {
    bool freed = false;
    int resumed = 0;
    {
        Routine copy = WaitingForever(freed, resumed);
        routines.Start(copy);
        routines.StopAll();
        EXPECT_FALSE(freed);
        // Stopping marks the routine as done even though its frame is still held by the copy.
        EXPECT_TRUE(copy.Done());
    }
    EXPECT_TRUE(freed);
    EXPECT_EQ(resumed, 0);
}

// The handle comes by reference because it is assigned only after Start returns. A copy taken at
// the call would still be empty when the routine uses it on the first tick.
Routine StopsItself(Routines& routines, const RoutineHandle& self, Trace& trace, bool& freed) {
    FrameProbe probe{&freed};
    co_await NextFrame();
    trace.push_back("before stop");
    routines.Stop(self);
    trace.push_back("after stop");  // runs on to its next wait
    co_await NextFrame();
    trace.push_back("never");
}

TEST_F(RoutinesTest, ARoutineThatStopsItselfNeverResumesAndIsFreedAfterTheTick) {
    bool freed = false;
    RoutineHandle self;
    self = routines.Start(StopsItself(routines, self, trace, freed));
    routines.Tick(0.1f, 0.1f);
    EXPECT_EQ(trace, Trace({"before stop", "after stop"}));
    // The frame could not go while its own code was running in Stop; it is freed after the routine
    // has reached its next wait, before Tick returns.
    EXPECT_TRUE(freed);
    routines.Tick(0.1f, 0.1f);
    EXPECT_EQ(trace.size(), 2u);
    EXPECT_EQ(routines.Count(), 0);
}

// Stops itself by name, since Start has not yet returned a handle at this point.
Routine StopsByNameAtOnce(Routines& routines, Trace& trace) {
    trace.push_back("start");
    routines.StopByName("self");
    co_await NextFrame();
    trace.push_back("never");
}

TEST_F(RoutinesTest, ARoutineStoppingItselfInsideStartIsSafe) {
    const RoutineHandle h = routines.Start(StopsByNameAtOnce(routines, trace), "self");
    EXPECT_FALSE(routines.IsRunning(h));
    routines.Tick(0.1f, 0.1f);
    // The body ran on to its wait after the stop, and the tick did not resume it.
    EXPECT_EQ(trace, Trace({"start"}));
}

// The victim is started after this routine, so its handle is read through a reference once the
// tick comes.
Routine StopsOther(Routines& routines, const RoutineHandle& victim, Trace& trace) {
    co_await NextFrame();
    trace.push_back("stopper");
    routines.Stop(victim);
}

TEST_F(RoutinesTest, ARoutineStoppedByAnEarlierOneInTheSameTickIsNotResumed) {
    bool victimFreed = false;
    int victimResumed = 0;
    RoutineHandle victim;
    // Started first so that it comes before the victim in the tick. In the opposite order the
    // victim would already have been resumed when the stop arrives.
    routines.Start(StopsOther(routines, victim, trace));
    victim = routines.Start(WaitingForever(victimFreed, victimResumed));
    routines.Tick(0.1f, 0.1f);
    EXPECT_EQ(trace, Trace({"stopper"}));
    EXPECT_EQ(victimResumed, 0);
    // The victim's frame goes within the tick that stopped it, without waiting for another.
    EXPECT_TRUE(victimFreed);
    EXPECT_EQ(routines.Count(), 0);
}

TEST_F(RoutinesTest, StoppingANestedRoutineStopsTheRoutineItRunsIn) {
    bool freed = false;
    int resumed = 0;
    Routine inner = WaitingForever(freed, resumed);
    const RoutineHandle outer = routines.Start(AwaitOther(trace, inner));
    // The inner routine was not passed to Start itself, but stopping it ends the outer one that
    // awaits it, so "other done" is not logged.
    EXPECT_TRUE(routines.Stop(inner));
    EXPECT_FALSE(routines.IsRunning(outer));
    EXPECT_TRUE(inner.Done());
    routines.Tick(0.1f, 0.1f);
    EXPECT_EQ(resumed, 0);
    EXPECT_TRUE(trace.empty());
}

TEST_F(RoutinesTest, ARoutineTiedToAnObjectStopsOnceTheObjectIsDestroyed) {
    Scene scene;
    GameObject* owner = scene.CreateGameObject("stall");
    bool freed = false;
    int resumed = 0;
    // The third argument ties the routine to the object, so no explicit Stop is needed below.
    const RoutineHandle h = routines.Start(WaitingForever(freed, resumed), "stall", *owner);
    routines.Tick(0.1f, 0.1f);
    EXPECT_EQ(resumed, 1);
    scene.Destroy(owner);  // marked now, freed at the end of the frame: either way the routine is done
    routines.Tick(0.1f, 0.1f);
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(routines.IsRunning(h));
    EXPECT_TRUE(freed);
}

// ---- failures

Routine FailsLater(Trace& trace) {
    co_await WaitSeconds(0.5f);
    trace.push_back("failing");
    throw std::runtime_error("grease fire");
}

// The co_return makes this a coroutine. Without it the exception would leave the plain call before
// Start was reached.
Routine FailsAtOnce() {
    throw std::logic_error("no oil");
    co_return;
}

Routine FailingCondition() {
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which is no condition.
    co_await WaitUntil([]() -> bool { throw std::runtime_error("bad check"); });
}

TEST_F(RoutinesTest, AnEscapedExceptionIsLoggedAndEndsOnlyThatRoutine) {
    LogCapture cap;
    const RoutineHandle later = routines.Start(FailsLater(trace), "kitchen");
    routines.Start(Ticker(trace, "t", 5));
    const RoutineHandle atOnce = routines.Start(FailsAtOnce());
    // Without a name the log identifies the routine by the id from its handle; the named one below
    // appears in quotes instead.
    EXPECT_TRUE(cap.Contains(LogLevel::Error,
                             "Routine #" + std::to_string(atOnce.id) + " ended by an exception: no oil"));
    EXPECT_FALSE(routines.IsRunning(atOnce));

    routines.Tick(0.5f, 0.5f);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Routine 'kitchen' ended by an exception: grease fire"));
    EXPECT_FALSE(routines.IsRunning(later));
    // The failing routine was started before the ticker, so "failing" comes before "t1", and t1
    // shows that the tick carried on after the exception.
    EXPECT_EQ(trace, Trace({"t0", "failing", "t1"}));
    EXPECT_EQ(routines.Count(), 1);
}

TEST_F(RoutinesTest, AnExceptionFromAConditionEndsItsRoutine) {
    LogCapture cap;
    const RoutineHandle h = routines.Start(FailingCondition(), "check");
    routines.Tick(0.1f, 0.1f);
    // The condition is run by Tick, and what it throws is treated like an exception from the
    // routine's own body.
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Routine 'check' ended by an exception: bad check"));
    EXPECT_FALSE(routines.IsRunning(h));
}

TEST_F(RoutinesTest, AnUncaughtNestedExceptionIsLoggedOnceForTheStartedRoutine) {
    LogCapture cap;
    // Thrower has not been started, so it runs nested. AwaitOther has no handler, and the
    // exception passes through it too.
    routines.Start(AwaitOther(trace, Thrower(trace)), "outer");
    routines.Tick(0.1f, 0.1f);
    // One error for two routines: the log names the started one and has no separate entry for the
    // nested one.
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Routine 'outer' ended by an exception: out of fries"));
    EXPECT_EQ(trace, Trace({"throwing"}));
    EXPECT_EQ(routines.Count(), 0);
}

}  // namespace
}  // namespace fry
