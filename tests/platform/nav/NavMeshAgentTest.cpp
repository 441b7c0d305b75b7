// Tests of one navigation agent: walking to a destination, stopping, speed, turning, warping, leaving.
#include <gtest/gtest.h>

#include <vector>

#include "NavTestScene.h"
#include "platform/core/LogCapture.h"

namespace fry {
namespace {

using test::Flat;
using test::kFrame;
using test::NavWorld;

// A 20 x 30 m floor (x -10..10, z -15..15) with a waiter at its near end.
struct Hall : NavWorld {
    // The initialisers of the members declared below run before this body, so start already holds
    // its value when the waiter is placed there.
    Hall() {
        Floor(Vec3(0), 20.f, 30.f);
        waiter = Agent(start);
    }
    // Both points lie on the middle line, 3 m in from the ends at z -15 and 15, and 24 m apart.
    // Several tests rely on that 24 m, as a literal or in their time limits, so moving either
    // point means working those out again.
    Vec3 start{0, 0, -12};
    Vec3 target{0, 0, 12};
    NavMeshAgent* waiter = nullptr;
};

// ---- Walking ----

struct ArriveCase {
    float stoppingDistance;
    float speed;
};

// googletest finds this by the type of its argument, so it has to stay in the namespace of
// ArriveCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const ArriveCase& c, std::ostream* os) {
    *os << "stopping " << c.stoppingDistance << " m at " << c.speed << " m/s";
}

class NavArriveTest : public ::testing::TestWithParam<ArriveCase> {};

TEST_P(NavArriveTest, WalksToTheDestinationAndStopsAtTheStoppingDistance) {
    Hall h;
    h.waiter->stoppingDistance = GetParam().stoppingDistance;
    h.waiter->speed = GetParam().speed;
    ASSERT_TRUE(h.waiter->SetDestination(h.target));
    EXPECT_TRUE(h.waiter->HasPath());
    // Read before any frame has run, so setting the destination must already give the whole
    // length: 12 - (-12) = 24 m along a straight line.
    float last = h.waiter->RemainingDistance();
    EXPECT_NEAR(last, 24.f, 0.1f);
    bool falling = true;
    const float taken = h.RunUntil([&] { return !h.waiter->HasPath(); }, 30.f,
                                   [&] {
                                       // Runs once a frame while walking. A single rise of more
                                       // than a millimetre clears falling for good, whereas
                                       // comparing just the first and last distances would miss a
                                       // walker that doubles back.
                                       const float now = h.waiter->RemainingDistance();
                                       falling = falling && now <= last + 1e-3f;
                                       last = now;
                                   });
    EXPECT_TRUE(falling);
    const float stop = GetParam().stoppingDistance;
    // The ideal time at full speed plus 2 s for starting and braking. Stopping 1.5 m short at 3.5
    // m/s gives 22.5 / 3.5 + 2, about 8.4 s; stopping 0.5 m short at 6 m/s gives about 5.9 s.
    EXPECT_LT(taken, (24.f - stop) / GetParam().speed + 2.f);
    // It stands still at the stopping distance, neither short of it nor past it.
    h.Frames(30);
    const float left = Flat(h.waiter->transform().Position(), h.target);
    EXPECT_NEAR(left, stop, 0.15f);
    EXPECT_LT(glm::length(h.waiter->Velocity()), 0.01f);
    // Arriving ends the path but does not zero the distance: a walker that stops 1.5 m short still
    // reports about 1.5 m here. After ResetPath, by contrast, the distance is 0.
    EXPECT_NEAR(h.waiter->RemainingDistance(), left, 0.1f);
    EXPECT_LT(glm::distance(h.waiter->Destination(), h.target), 0.01f);
    EXPECT_NEAR(h.waiter->transform().Position().y, 0.f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Hall, NavArriveTest,
                         ::testing::Values(ArriveCase{0.f, 3.5f}, ArriveCase{1.5f, 3.5f},
                                           ArriveCase{0.5f, 6.f}));

// Sets the destination from its Update, as game code does.
class SendOnUpdate : public Component {
public:
    NavMeshAgent* agent = nullptr;
    Vec3 target{0.f};

protected:
    void Update() override {
        // Clearing agent afterwards makes this send once. Otherwise every later frame would set
        // the destination again.
        if (agent) agent->SetDestination(target);
        agent = nullptr;
    }
};

TEST(NavAgentTest, MovesInTheFrameItsDestinationWasSet) {
    Hall h;
    h.Frames(1);
    auto* sender = h.scene().CreateGameObject("Boss")->AddComponent<SendOnUpdate>();
    sender->agent = h.waiter;
    sender->target = h.target;
    // One frame holds both the Update that sets the destination and the step that follows it. The
    // checks below pass only if agents are moved after the Updates of the same frame.
    h.Frames(1);
    EXPECT_GT(h.waiter->transform().Position().z, h.start.z + 0.001f);
    EXPECT_GT(h.waiter->Velocity().z, 0.f);
}

TEST(NavAgentTest, ATargetOffTheMeshIsRefusedAndLogged) {
    Hall h;
    LogCapture cap;
    // The floor ends at z 15, so this target is 25 m beyond it, far outside the 4 m within which a
    // target is moved to the mesh.
    EXPECT_FALSE(h.waiter->SetDestination(Vec3(0, 0, 40)));
    EXPECT_FALSE(h.waiter->HasPath());
    EXPECT_TRUE(cap.Contains(
        LogLevel::Warning,
        "NavMeshAgent on Waiter: no point of the navigation mesh within 4 m of (0.00, 0.00, 40.00)"));
    EXPECT_EQ(h.waiter->RemainingDistance(), 0.f);
}

TEST(NavAgentTest, ATargetInsideAnObstacleLeadsToItsNearestFreePoint) {
    Hall h;
    h.Box(Vec3(0, 0, 6), Vec3(2, 1, 2), "Counter");  // x -1..1, z 5..7
    ASSERT_TRUE(h.waiter->SetDestination(Vec3(0.2f, 0, 5.8f)));
    const Vec3 d = h.waiter->Destination();
    // The destination must lie outside the counter widened by 0.25 m on each side, since a
    // walker's centre cannot come right up to the edge. The target is 0.8 m inside the near side
    // (z 5) and the right side (x 1), so the nearest free point is a little over 1 m away, within
    // the 2 m allowed next.
    EXPECT_FALSE(std::abs(d.x) < 1.25f && d.z > 4.75f && d.z < 7.25f) << d.x << ", " << d.z;
    EXPECT_LT(Flat(d, Vec3(0.2f, 0, 5.8f)), 2.f);
    h.RunUntil([&] { return !h.waiter->HasPath(); }, 15.f);
    EXPECT_LT(Flat(h.waiter->transform().Position(), d), 0.15f);
}

TEST(NavAgentTest, AnAgentStartingOffTheMeshIsLoggedAndStaysPut) {
    // Capturing starts before the agent exists, so the warning is caught whether it comes on
    // creation or in the first frame.
    LogCapture cap;
    NavWorld w;
    w.Floor(Vec3(0), 10.f, 10.f);
    NavMeshAgent* stray = w.Agent(Vec3(30, 0, 0), "Stray");
    w.Frames(2);
    EXPECT_FALSE(stray->IsOnNavMesh());
    EXPECT_TRUE(cap.ContainsSubstring("NavMeshAgent on Stray at (30.00, 0.00, 0.00) is farther than 4 m"));
    EXPECT_FALSE(stray->SetDestination(Vec3(0)));
    // Compared exactly: an agent that found no mesh must not have its transform written at all,
    // not even with a rounded copy of its own position.
    EXPECT_EQ(stray->transform().Position(), Vec3(30, 0, 0));
}

TEST(NavAgentTest, AStartAFewCentimetresOffTheFloorIsSnappedOntoIt) {
    NavWorld w;
    w.Floor(Vec3(0), 10.f, 10.f);
    // The floor ends at z 5, so this start is 0.3 m past the edge and 0.5 m above it. Both offsets
    // are within reach of the mesh.
    NavMeshAgent* a = w.Agent(Vec3(1, 0.5f, 5.3f));
    ASSERT_TRUE(a->SetDestination(Vec3(1, 0, 0)));
    w.Frames(1);
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_NEAR(a->transform().Position().y, 0.f, 0.1f);
    // After one frame the agent must be at least 0.25 m inside the edge. The walkable mesh ends
    // short of the floor's edge, so being snapped onto it also pulls the agent inward.
    EXPECT_LT(a->transform().Position().z, 5.f - 0.25f);
}

// ---- Stopping, speed and turning ----

TEST(NavAgentTest, AStoppedAgentHoldsStillAndResumes) {
    Hall h;
    ASSERT_TRUE(h.waiter->SetDestination(h.target));
    h.Frames(30);
    h.waiter->SetStopped(true);
    EXPECT_TRUE(h.waiter->IsStopped());
    const Vec3 held = h.waiter->transform().Position();
    h.Frames(60);
    EXPECT_LT(glm::distance(h.waiter->transform().Position(), held), 0.01f);
    EXPECT_LT(glm::length(h.waiter->Velocity()), 0.01f);
    // Stopping is a pause and not a reset: the path and destination survive it, which is why
    // SetStopped(false) is enough to walk on without a new SetDestination.
    EXPECT_TRUE(h.waiter->HasPath());
    EXPECT_LT(glm::distance(h.waiter->Destination(), h.target), 0.01f);
    h.waiter->SetStopped(false);
    h.RunUntil([&] { return !h.waiter->HasPath(); }, 15.f);
    EXPECT_LT(Flat(h.waiter->transform().Position(), h.target), 0.15f);
}

TEST(NavAgentTest, ADestinationSetWhileStoppedWaitsForTheRestart) {
    Hall h;
    h.waiter->SetStopped(true);
    // The call succeeds even while stopped. The destination is taken now and only the walking
    // waits.
    ASSERT_TRUE(h.waiter->SetDestination(h.target));
    h.Frames(30);
    EXPECT_LT(Flat(h.waiter->transform().Position(), h.start), 0.01f);
    h.waiter->SetStopped(false);
    h.Frames(30);
    EXPECT_GT(h.waiter->transform().Position().z, h.start.z + 1.f);
}

// Seconds to the far end when the speed is set to `later` half a second after the start.
float ArrivalTime(float later) {
    Hall h;
    EXPECT_TRUE(h.waiter->SetDestination(h.target));
    h.Frames(15);
    h.waiter->SetSpeed(later);
    // SetSpeed must also update the public field, so that code reading speed sees the value in
    // force.
    EXPECT_EQ(h.waiter->speed, later);
    return h.RunUntil([&] { return !h.waiter->HasPath(); }, 30.f);
}

TEST(NavAgentTest, ASpeedChangeTakesEffectAtOnce) {
    // At 3.5 m/s the 24 m take about 6.9 s. At 7 m/s they would take 3.4 s, plus what is lost by
    // walking the first half second at the starting speed. The ratio is thus a little over one
    // half, and 0.65 leaves room for acceleration and braking.
    EXPECT_LT(ArrivalTime(7.f), ArrivalTime(3.5f) * 0.65f);
    // And down again: once it has slowed it keeps under the new limit.
    Hall h;
    ASSERT_TRUE(h.waiter->SetDestination(h.target));
    h.Frames(30);
    h.waiter->SetSpeed(1.f);
    // Half a second to brake from the old speed. Sampling sooner would record speeds that are
    // still coming down.
    h.Frames(15);
    float fastest = 0.f;
    // The condition is never true, so this samples the velocity for the full second. The lower
    // bound of 0.9 below shows that the walker kept going rather than halting.
    h.RunUntil([] { return false; }, 1.f,
               [&] { fastest = std::max(fastest, glm::length(h.waiter->Velocity())); });
    EXPECT_LE(fastest, 1.01f);
    EXPECT_GT(fastest, 0.9f);
}

struct TurnCase {
    bool updateRotation;
    Vec3 target;
    Vec3 forward;  // expected after walking
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << (c.updateRotation ? "turning" : "not turning") << " toward " << c.target.x << ", " << c.target.z;
}

class NavTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(NavTurnTest, FacesWhereItWalksUnlessTold) {
    NavWorld w;
    w.Floor(Vec3(0), 20.f, 20.f);
    NavMeshAgent* a = w.Agent(Vec3(0));
    a->updateRotation = GetParam().updateRotation;
    ASSERT_TRUE(a->SetDestination(GetParam().target));
    w.Frames(30);
    // The forward vector is compared on all three axes, so y also shows that the walker stays
    // upright. The tolerance of 0.05 allows a heading about 3 degrees off.
    const Vec3 f = a->transform().Forward();
    EXPECT_NEAR(f.x, GetParam().forward.x, 0.05f);
    EXPECT_NEAR(f.y, GetParam().forward.y, 0.05f);
    EXPECT_NEAR(f.z, GetParam().forward.z, 0.05f);
}

// Three headings need a turn away from the starting direction, +z, one of them a full half turn.
// The last walks toward +x with turning off and must still face +z.
INSTANTIATE_TEST_SUITE_P(Headings, NavTurnTest,
                         ::testing::Values(TurnCase{true, Vec3(8, 0, 0), Vec3(1, 0, 0)},
                                           TurnCase{true, Vec3(-8, 0, 0), Vec3(-1, 0, 0)},
                                           TurnCase{true, Vec3(0, 0, -8), Vec3(0, 0, -1)},
                                           TurnCase{false, Vec3(8, 0, 0), Vec3(0, 0, 1)}));

TEST(NavAgentTest, TurningIsLimitedByTheAngularSpeed) {
    NavWorld w;
    w.Floor(Vec3(0), 20.f, 20.f);
    NavMeshAgent* a = w.Agent(Vec3(0));
    a->angularSpeed = 90.f;
    ASSERT_TRUE(a->SetDestination(Vec3(0, 0, -8)));  // straight behind it
    w.Frames(15);                                    // half a second: 45 degrees at most
    const Vec3 f = a->transform().Forward();
    // f.z is the cosine of the angle turned away from +z. Rounding can push it just past 1, where
    // acos gives NaN, hence the clamp. The half turn needs 180 degrees, so the limit of 90 degrees
    // a second is what holds it near 45.
    const float turned = std::acos(std::clamp(f.z, -1.f, 1.f)) * math::kRad2Deg;
    EXPECT_GT(turned, 30.f);
    EXPECT_LE(turned, 45.5f);
}

// ---- Warping, disabling, destroying ----

TEST(NavAgentTest, WarpMovesAtOnceAndKeepsTheDestination) {
    Hall h;
    ASSERT_TRUE(h.waiter->SetDestination(h.target));
    h.Frames(10);
    h.waiter->Warp(Vec3(5, 0, 8));
    EXPECT_LT(Flat(h.waiter->transform().Position(), Vec3(5, 0, 8)), 0.01f);
    EXPECT_TRUE(h.waiter->IsOnNavMesh());
    h.Frames(1);
    // One frame at normal walking speed covers about 0.12 m, so 0.2 m allows a step onward but not
    // a jump back to the old place. From here the target is about 6.4 m away.
    EXPECT_LT(Flat(h.waiter->transform().Position(), Vec3(5, 0, 8)), 0.2f);
    h.RunUntil([&] { return !h.waiter->HasPath(); }, 10.f);
    EXPECT_LT(Flat(h.waiter->transform().Position(), h.target), 0.15f);

    LogCapture cap;
    const Vec3 before = h.waiter->transform().Position();
    // 40 m past the floor's edge at x 10. A refused warp must leave the position exactly as it
    // was, not move the agent to the nearest edge.
    h.waiter->Warp(Vec3(50, 0, 0));
    EXPECT_EQ(h.waiter->transform().Position(), before);
    EXPECT_TRUE(cap.ContainsSubstring("Warp is ignored"));
}

TEST(NavAgentTest, ADisabledAgentLeavesTheCrowdAndStaysPut) {
    Hall h;
    ASSERT_TRUE(h.waiter->SetDestination(h.target));
    h.Frames(20);
    EXPECT_EQ(h.nav().CrowdAgentCount(), 1);
    h.waiter->SetEnabled(false);
    // No frame runs between disabling and these checks, so leaving the crowd and zeroing the
    // velocity must happen inside SetEnabled itself.
    EXPECT_EQ(h.nav().CrowdAgentCount(), 0);
    EXPECT_FALSE(h.waiter->IsOnNavMesh());
    EXPECT_EQ(h.waiter->Velocity(), Vec3(0));
    const Vec3 left = h.waiter->transform().Position();
    h.Frames(30);
    EXPECT_EQ(h.waiter->transform().Position(), left);

    LogCapture cap;
    EXPECT_FALSE(h.waiter->SetDestination(h.target));
    EXPECT_TRUE(cap.ContainsSubstring("is not enabled"));

    // Moved by hand while out, it comes back where its object now is and walks on.
    h.waiter->transform().SetPosition(Vec3(6, 0, 0));
    h.waiter->SetEnabled(true);
    EXPECT_EQ(h.nav().CrowdAgentCount(), 1);
    h.Frames(1);
    EXPECT_LT(Flat(h.waiter->transform().Position(), Vec3(6, 0, 0)), 0.2f);
    // No destination is set after enabling, and the one tried while disabled was refused. The
    // agent walks on because it kept the destination from before it was disabled.
    h.RunUntil([&] { return !h.waiter->HasPath(); }, 10.f);
    EXPECT_LT(Flat(h.waiter->transform().Position(), h.target), 0.15f);
}

TEST(NavAgentTest, DestroyingAnAgentMidWalkIsSafe) {
    Hall h;
    NavMeshAgent* other = h.Agent(Vec3(3, 0, -12), "Cook");
    ASSERT_TRUE(h.waiter->SetDestination(h.target));
    ASSERT_TRUE(other->SetDestination(Vec3(3, 0, 12)));
    h.Frames(20);
    h.scene().Destroy(&h.waiter->gameObject());
    // Destroy is given a frame to take effect before the count is read, while DestroyImmediate
    // below is checked with no frame between. The waiter pointer must not be used from here on.
    h.Frames(1);
    EXPECT_EQ(h.nav().CrowdAgentCount(), 1);
    // A rebuild after it went must not reach it either.
    h.Box(Vec3(-5, 0, 0), Vec3(1));
    h.RunUntil([&] { return !other->HasPath(); }, 15.f);
    EXPECT_LT(Flat(other->transform().Position(), Vec3(3, 0, 12)), 0.15f);
    h.scene().DestroyImmediate(&other->gameObject());
    EXPECT_EQ(h.nav().CrowdAgentCount(), 0);
    // Frames with no agent left show that the system keeps no pointer to either of them.
    h.Frames(2);
}

TEST(NavAgentTest, ResetPathHaltsTheAgent) {
    Hall h;
    ASSERT_TRUE(h.waiter->SetDestination(h.target));
    h.Frames(30);
    h.waiter->ResetPath();
    EXPECT_FALSE(h.waiter->HasPath());
    EXPECT_EQ(h.waiter->RemainingDistance(), 0.f);
    // The first 30 frames leave time to brake after the reset; the next 30 show that the position
    // no longer changes.
    h.Frames(30);
    const Vec3 halted = h.waiter->transform().Position();
    h.Frames(30);
    EXPECT_LT(glm::distance(h.waiter->transform().Position(), halted), 0.01f);
    EXPECT_LT(halted.z, 0.f);
}

TEST(NavAgentTest, UnusableFieldsAreLoggedOnceAndReplaced) {
    Hall h;
    LogCapture cap;
    h.waiter->radius = -1.f;
    h.waiter->speed = std::nanf("");
    ASSERT_TRUE(h.waiter->SetDestination(h.target));
    h.Frames(30);
    // The fields are written directly and then used over 30 frames, yet each bad one may warn only
    // once: two fields, two warnings. NaN is a case of its own because it fails every ordering
    // comparison, so a plain range test can let it through.
    EXPECT_EQ(cap.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(
        cap.Contains(LogLevel::Warning, "NavMeshAgent on Waiter: radius -1 is unusable; 0.3 is used"));
    EXPECT_TRUE(
        cap.Contains(LogLevel::Warning, "NavMeshAgent on Waiter: speed nan is unusable; 3.5 is used"));
    EXPECT_GT(h.waiter->transform().Position().z, h.start.z + 1.f);
}

}  // namespace
}  // namespace fry
