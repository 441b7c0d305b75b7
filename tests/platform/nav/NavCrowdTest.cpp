// Tests of agents among obstacles and each other: walking around, re-routing, avoidance, repeatable runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NavTestScene.h"
#include "platform/core/LogCapture.h"

namespace fry {
namespace {

using test::Flat;
using test::NavWorld;

// Whether a point comes closer than `clearance` to the footprint of a box standing at `at` of size `size`.
bool TooClose(const Vec3& p, const Vec3& at, const Vec3& size, float clearance) {
    const float dx = std::max(0.f, std::abs(p.x - at.x) - size.x * 0.5f);
    const float dz = std::max(0.f, std::abs(p.z - at.z) - size.z * 0.5f);
    return std::hypot(dx, dz) < clearance;
}

// The mesh keeps the agent radius from obstacles to within the grid's rounding and its outline's
// simplification (about a cell each).
constexpr float kGridSlack = 0.1f;

TEST(NavCrowdTest, AnAgentWalksAroundATableInItsWay) {
    NavWorld w;
    w.Floor(Vec3(0), 10.f, 16.f);
    const Vec3 tableAt(0.3f, 0, 0);
    const Vec3 tableSize(3, 0.75f, 1.2f);
    w.Box(tableAt, tableSize);
    NavMeshAgent* a = w.Agent(Vec3(0, 0, -6));
    ASSERT_TRUE(a->SetDestination(Vec3(0, 0, 6)));
    int inside = 0;
    const float taken = w.RunUntil(
        [&] { return !a->HasPath(); }, 15.f,
        [&] {
            inside += TooClose(a->transform().Position(), tableAt, tableSize, a->radius - kGridSlack) ? 1 : 0;
        });
    EXPECT_EQ(inside, 0);
    EXPECT_LT(taken, 15.f);
    EXPECT_LT(Flat(a->transform().Position(), Vec3(0, 0, 6)), 0.15f);
}

TEST(NavCrowdTest, AnObstacleAddedMidWalkIsWalkedAround) {
    NavWorld w;
    w.Floor(Vec3(0), 10.f, 20.f);
    NavMeshAgent* a = w.Agent(Vec3(0, 0, -8));
    ASSERT_TRUE(a->SetDestination(Vec3(0, 0, 8)));
    w.Frames(15);
    ASSERT_EQ(w.nav().BuildCount(), 1);
    ASSERT_LT(a->transform().Position().z, -4.f);
    // A counter right across its straight line, leaving a way round on the right only.
    const Vec3 at(-1, 0, 0);
    const Vec3 size(8, 1, 0.6f);
    w.Box(at, size, "Counter");
    int inside = 0;
    const float taken = w.RunUntil(
        [&] { return !a->HasPath(); }, 20.f,
        [&] { inside += TooClose(a->transform().Position(), at, size, a->radius - kGridSlack) ? 1 : 0; });
    EXPECT_EQ(w.nav().BuildCount(), 2);
    EXPECT_EQ(inside, 0);
    EXPECT_LT(taken, 20.f);
    EXPECT_LT(Flat(a->transform().Position(), Vec3(0, 0, 8)), 0.15f);
}

TEST(NavCrowdTest, TwoAgentsSentThroughEachOtherKeepApart) {
    NavWorld w;
    w.Floor(Vec3(0), 12.f, 6.f);
    NavMeshAgent* a = w.Agent(Vec3(-5, 0, 0), "A");
    NavMeshAgent* b = w.Agent(Vec3(5, 0, 0.05f), "B");
    ASSERT_TRUE(a->SetDestination(Vec3(5, 0, 0)));
    ASSERT_TRUE(b->SetDestination(Vec3(-5, 0, 0)));
    float closest = 100.f;
    w.RunUntil(
        [&] { return !a->HasPath() && !b->HasPath(); }, 20.f,
        [&] { closest = std::min(closest, Flat(a->transform().Position(), b->transform().Position())); });
    EXPECT_GT(closest, a->radius + b->radius - 0.1f);
    EXPECT_LT(Flat(a->transform().Position(), Vec3(5, 0, 0)), 0.4f);
    EXPECT_LT(Flat(b->transform().Position(), Vec3(-5, 0, 0)), 0.4f);
}

TEST(NavCrowdTest, WithoutAvoidanceTheyWalkThroughEachOther) {
    // The fixture of the test above with avoidance off: shows that it is avoidance that keeps them apart.
    NavWorld w;
    w.Floor(Vec3(0), 12.f, 6.f);
    NavMeshAgent* a = w.Agent(Vec3(-5, 0, 0), "A");
    NavMeshAgent* b = w.Agent(Vec3(5, 0, 0.05f), "B");
    a->avoidance = false;
    b->avoidance = false;
    ASSERT_TRUE(a->SetDestination(Vec3(5, 0, 0)));
    ASSERT_TRUE(b->SetDestination(Vec3(-5, 0, 0)));
    float closest = 100.f;
    w.RunUntil(
        [&] { return !a->HasPath() && !b->HasPath(); }, 20.f,
        [&] { closest = std::min(closest, Flat(a->transform().Position(), b->transform().Position())); });
    EXPECT_LT(closest, 0.3f);
}

// Two walkers at the pace of the restaurant's waiters heading for places about a metre apart (two take-points
// at the belt, two chairs of a table), each with the other beyond its goal or beside it: both get there and
// stand still, rather than hold each other off the last few decimetres for good.
TEST(NavCrowdTest, TwoAgentsBoundForNearbyPlacesBothArrive) {
    struct Case {
        const char* name;
        Vec3 startA, goalA, startB, goalB;
    };
    const Case cases[] = {
        {"toward each other", Vec3(-4, 0, 0), Vec3(-0.5f, 0, 0), Vec3(4, 0, 0.05f), Vec3(0.5f, 0, 0)},
        {"diagonal, as at the belt", Vec3(-4, 0, 3), Vec3(-0.4f, 0, 0.35f), Vec3(4, 0, -3),
         Vec3(0.4f, 0, -0.35f)},
        {"side by side", Vec3(-0.6f, 0, -4), Vec3(-0.6f, 0, 1), Vec3(0.6f, 0, -4), Vec3(0.6f, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavWorld w;
        w.Floor(Vec3(0), 12.f, 10.f);
        NavMeshAgent* a = w.Agent(c.startA, "A");
        NavMeshAgent* b = w.Agent(c.startB, "B");
        a->SetSpeed(2.f);
        b->SetSpeed(2.f);
        ASSERT_TRUE(a->SetDestination(c.goalA));
        ASSERT_TRUE(b->SetDestination(c.goalB));
        const float taken = w.RunUntil([&] { return !a->HasPath() && !b->HasPath(); }, 20.f);
        EXPECT_LT(taken, 20.f);
        EXPECT_LT(Flat(a->transform().Position(), c.goalA), 0.15f);
        EXPECT_LT(Flat(b->transform().Position(), c.goalB), 0.15f);
        EXPECT_GT(Flat(a->transform().Position(), b->transform().Position()), a->radius + b->radius - 0.1f);
    }
}

// The head-on crossing above at each avoidance quality: every search keeps them apart; None, the lone
// walker's setting, lets them walk through each other as avoidance off does.
TEST(NavCrowdTest, EachAvoidanceQualityButNoneKeepsThemApart) {
    struct Case {
        AvoidanceQuality quality;
        bool keptApart;
    };
    for (const Case c : {Case{AvoidanceQuality::None, false}, Case{AvoidanceQuality::Low, true},
                         Case{AvoidanceQuality::Medium, true}, Case{AvoidanceQuality::High, true}}) {
        SCOPED_TRACE(static_cast<int>(c.quality));
        NavWorld w;
        w.Floor(Vec3(0), 12.f, 6.f);
        NavMeshAgent* a = w.Agent(Vec3(-5, 0, 0), "A");
        NavMeshAgent* b = w.Agent(Vec3(5, 0, 0.05f), "B");
        a->avoidanceQuality = b->avoidanceQuality = c.quality;
        ASSERT_TRUE(a->SetDestination(Vec3(5, 0, 0)));
        ASSERT_TRUE(b->SetDestination(Vec3(-5, 0, 0)));
        float closest = 100.f;
        w.RunUntil(
            [&] { return !a->HasPath() && !b->HasPath(); }, 20.f,
            [&] { closest = std::min(closest, Flat(a->transform().Position(), b->transform().Position())); });
        if (c.keptApart)
            EXPECT_GT(closest, a->radius + b->radius - 0.1f);
        else
            EXPECT_LT(closest, 0.3f);
        EXPECT_LT(Flat(a->transform().Position(), Vec3(5, 0, 0)), 0.4f);
    }
}

TEST(NavCrowdTest, AnUnknownAvoidanceQualityIsWarnedOnceAndTheFinestUsed) {
    NavWorld w;
    w.Floor(Vec3(0), 12.f, 6.f);
    NavMeshAgent* a = w.Agent(Vec3(-5, 0, 0), "A");
    NavMeshAgent* b = w.Agent(Vec3(5, 0, 0.05f), "B");
    a->avoidanceQuality = b->avoidanceQuality = static_cast<AvoidanceQuality>(7);
    LogCapture cap;
    ASSERT_TRUE(a->SetDestination(Vec3(5, 0, 0)));
    ASSERT_TRUE(b->SetDestination(Vec3(-5, 0, 0)));
    float closest = 100.f;
    w.RunUntil(
        [&] { return !a->HasPath() && !b->HasPath(); }, 20.f,
        [&] { closest = std::min(closest, Flat(a->transform().Position(), b->transform().Position())); });
    EXPECT_GT(closest, a->radius + b->radius - 0.1f);
    const std::string warning =
        "NavMeshAgent on A: avoidanceQuality 7 is not 0 (none) to 3 (high); 3 is used";
    EXPECT_EQ(std::count_if(cap.Lines().begin(), cap.Lines().end(),
                            [&](const LogCapture::Line& l) { return l.text == warning; }),
              1);
}

// The crowd starts small and makes room as agents join: those joining later walk like the first, and one
// already walking when the crowd grows goes on at its speed.
TEST(NavCrowdTest, AgentsBeyondTheFirstSlotsJoinAndTheWalkersGoOn) {
    NavWorld w;
    w.Floor(Vec3(0), 20.f, 20.f);
    NavMeshAgent* first = w.Agent(Vec3(-9, 0, -9), "First");
    ASSERT_TRUE(first->SetDestination(Vec3(9, 0, 9)));
    w.Frames(40);
    const float speedBefore = glm::length(first->Velocity());
    ASSERT_GT(speedBefore, 1.f);
    std::vector<NavMeshAgent*> later;
    for (int i = 0; i < 20; ++i)  // past 8 and 16 slots
        later.push_back(w.Agent(Vec3(-8.f + 0.8f * static_cast<float>(i), 0, 6), "Later"));
    w.Frames(1);
    EXPECT_EQ(w.nav().CrowdAgentCount(), 21);
    EXPECT_GT(glm::length(first->Velocity()), 0.8f * speedBefore);
    for (NavMeshAgent* a : later)
        ASSERT_TRUE(a->SetDestination(a->transform().Position() + Vec3(0, 0, -10)));
    w.RunUntil(
        [&] {
            return !first->HasPath() &&
                   std::none_of(later.begin(), later.end(), [](NavMeshAgent* a) { return a->HasPath(); });
        },
        30.f);
    EXPECT_LT(Flat(first->transform().Position(), Vec3(9, 0, 9)), 0.4f);
    for (NavMeshAgent* a : later)
        EXPECT_LT(a->transform().Position().z, -3.5f);
}

TEST(NavCrowdTest, AFullCrowdTurnsTheNextAgentAwayWithALine) {
    NavWorld w;
    NavBuildSettings s;
    s.maxAgents = 2;
    w.nav().SetSettings(s);
    w.Floor(Vec3(0), 10.f, 10.f);
    w.Agent(Vec3(-2, 0, 0), "A");
    w.Agent(Vec3(0, 0, 0), "B");
    NavMeshAgent* c = w.Agent(Vec3(2, 0, 0), "C");
    LogCapture cap;
    w.Frames(1);
    EXPECT_EQ(w.nav().CrowdAgentCount(), 2);
    EXPECT_FALSE(c->IsOnNavMesh());
    EXPECT_TRUE(cap.Contains(
        LogLevel::Warning, "Navigation: the crowd is full (2 agents); NavMeshAgent on C stays where it is"));
}

// The restaurant's crossing, where the aisle between two tables (1.4 m, room for one walker) meets the aisle
// in front of them: two waiters bound for the places beyond it, two customers coming the other way to the
// places in front of their chairs, just behind the waiters. Side by side in the aisle, each pair blocks the
// other and nobody can step aside: held up long enough, they squeeze past each other.
TEST(NavCrowdTest, WalkersHoldingEachOtherUpInANarrowAisleSqueezePast) {
    struct Walker {
        const char* name;
        Vec3 from, to;
    };
    struct Case {
        const char* name;
        Walker walkers[4];
    };
    const Case cases[] = {
        {"standing face to face in the aisle",
         {{"Waiter0", Vec3(-1.92f, 0, -0.54f), Vec3(-2.2f, 0, 1.9f)},
          {"Waiter1", Vec3(-1.19f, 0, -0.53f), Vec3(-1.0f, 0, 1.9f)},
          {"Customer0", Vec3(-1.88f, 0, 0.18f), Vec3(-2.2f, 0, -0.8f)},
          {"Customer1", Vec3(-1.22f, 0, 0.15f), Vec3(-1.0f, 0, -0.8f)}}},
        {"walking into it from both ends",
         {{"Waiter0", Vec3(-2.6f, 0, -1.1f), Vec3(-2.2f, 0, 1.9f)},
          {"Waiter1", Vec3(-0.6f, 0, -1.1f), Vec3(-1.0f, 0, 1.9f)},
          {"Customer0", Vec3(-2.6f, 0, 1.6f), Vec3(-2.2f, 0, -0.8f)},
          {"Customer1", Vec3(-0.6f, 0, 1.6f), Vec3(-1.0f, 0, -0.8f)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavWorld w;
        w.Floor(Vec3(0, 0, -1), 11.f, 12.f);
        for (const Vec3& at : {Vec3(-3.2f, 0, 3.f), Vec3(0, 0, 3.f), Vec3(-3.2f, 0, 0.3f), Vec3(0, 0, 0.3f),
                               Vec3(-3.2f, 0, -2.4f), Vec3(0, 0, -2.4f)})
            w.Box(at, Vec3(1.8f, 1.f, 1.3f));
        std::vector<NavMeshAgent*> agents;
        for (const Walker& k : c.walkers) {
            agents.push_back(w.Agent(k.from, k.name));
            agents.back()->SetSpeed(2.f);
            agents.back()->squeezePastAfter = 2.f;
        }
        w.Frames(1);
        for (size_t i = 0; i < agents.size(); ++i)
            ASSERT_TRUE(agents[i]->SetDestination(c.walkers[i].to));
        // As in the restaurant, whoever gets to its place leaves the crowd there (a customer sits down, a
        // waiter serves and turns back): where each one was when it got there.
        std::vector<Vec3> reached(agents.size(), Vec3(100.f));
        const auto allThere = [&] {
            return std::none_of(reached.begin(), reached.end(), [](const Vec3& p) { return p.x == 100.f; });
        };
        const float taken = w.RunUntil(allThere, 30.f, [&] {
            for (size_t i = 0; i < agents.size(); ++i)
                if (reached[i].x == 100.f && !agents[i]->HasPath()) {
                    reached[i] = agents[i]->transform().Position();
                    agents[i]->SetEnabled(false);
                }
        });
        EXPECT_LT(taken, 30.f);
        for (size_t i = 0; i < agents.size(); ++i)
            EXPECT_LT(Flat(reached[i], c.walkers[i].to), 0.15f) << c.walkers[i].name;
    }
}

// Walkers that only steer round each other, or walk a long way round a table, are never held up: with
// squeezing allowed they still keep apart and say nothing.
TEST(NavCrowdTest, WalkersThatMakeHeadwayNeverSqueezePast) {
    NavWorld w;
    w.Floor(Vec3(0), 12.f, 12.f);
    // A long wall: A's walk round it is twice as long as the straight line, and B and C meet A head on below.
    w.Box(Vec3(0, 0, 1.f), Vec3(1.f, 1.f, 6.f));
    NavMeshAgent* a = w.Agent(Vec3(-5, 0, 2.5f), "A");
    NavMeshAgent* b = w.Agent(Vec3(5, 0, -3.5f), "B");
    NavMeshAgent* c = w.Agent(Vec3(5, 0, -2.5f), "C");
    for (NavMeshAgent* k : {a, b, c}) {
        k->SetSpeed(2.f);
        k->squeezePastAfter = 1.f;
    }
    LogCapture cap;
    w.Frames(1);
    ASSERT_TRUE(a->SetDestination(Vec3(5, 0, 2.5f)));
    ASSERT_TRUE(b->SetDestination(Vec3(-5, 0, -3.5f)));
    ASSERT_TRUE(c->SetDestination(Vec3(-1.5f, 0, 3.5f)));
    float closest = 100.f;
    w.RunUntil([&] { return !a->HasPath() && !b->HasPath() && !c->HasPath(); }, 20.f,
               [&] {
                   closest = std::min({closest, Flat(a->transform().Position(), b->transform().Position()),
                                       Flat(a->transform().Position(), c->transform().Position()),
                                       Flat(b->transform().Position(), c->transform().Position())});
               });
    EXPECT_GT(closest, a->radius + b->radius - 0.1f);
    EXPECT_FALSE(cap.ContainsSubstring("squeezes past"));
    EXPECT_LT(Flat(c->transform().Position(), Vec3(-1.5f, 0, 3.5f)), 0.15f);
}

// ---- Repeatable runs ----

// Eight agents crossing a dining room of six tables for five seconds; their positions at the end.
std::vector<Vec3> DiningRun() {
    NavWorld w;
    w.Floor(Vec3(0), 20.f, 30.f);
    for (int i = 0; i < 6; ++i)
        w.Box(Vec3(i % 2 ? 4.f : -4.f, 0, -8.f + 5.f * (i / 2)), Vec3(2, 0.75f, 1.5f));
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 8; ++i) {
        agents.push_back(w.Agent(Vec3(-8.f + 2.f * i, 0, -13.f)));
        agents.back()->speed = 2.5f + 0.25f * i;
    }
    w.Frames(1);
    for (int i = 0; i < 8; ++i)
        agents[i]->SetDestination(Vec3(8.f - 2.f * i, 0, 13.f));
    w.Frames(150);
    std::vector<Vec3> out;
    for (NavMeshAgent* a : agents) {
        out.push_back(a->transform().Position());
        out.push_back(a->transform().Forward());
    }
    return out;
}

TEST(NavCrowdTest, TheSameSceneAndStepsGiveTheSamePositions) {
    const std::vector<Vec3> first = DiningRun();
    const std::vector<Vec3> second = DiningRun();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << "value " << i;
    // They did move: a run that stands still would pass the comparison too.
    EXPECT_GT(first[0].z, -13.f + 5.f);
}

}  // namespace
}  // namespace fry
