// Tests of walkers with nobody to steer round: the system steps them along their paths itself, as the crowd
// would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NavTestScene.h"

namespace fry {
namespace {

using test::Flat;
using test::NavWorld;

// A lone walk: where it starts and goes, and how it is set to walk.
struct LoneWalk {
    const char* name;
    Vec3 from;
    Vec3 to;
    bool avoidance;
    AvoidanceQuality quality;
    bool tables;  // two tables in the way, so the path turns round them
    float speed;
    float acceleration;
    float stoppingDistance;
};

// The positions, frame by frame, of one walk until it arrives (or 30 s pass).
struct Track {
    std::vector<Vec3> positions;
    int arrivedAt = -1;
};

Track Walk(const LoneWalk& c, bool followed) {
    NavWorld w;
    w.nav().SetLoneWalkersFollowed(followed);
    w.Floor(Vec3(0), 12.f, 16.f);
    if (c.tables) {
        w.Box(Vec3(0, 0, 0), Vec3(4.f, 1.f, 1.2f));
        w.Box(Vec3(-3.f, 0, 4.f), Vec3(4.f, 1.f, 1.2f));
    }
    NavMeshAgent* a = w.Agent(c.from, "Breeder");
    a->avoidance = c.avoidance;
    a->avoidanceQuality = c.quality;
    a->speed = c.speed;
    a->acceleration = c.acceleration;
    a->stoppingDistance = c.stoppingDistance;
    w.Frames(1);
    EXPECT_TRUE(a->SetDestination(c.to)) << c.name;
    Track t;
    for (int frame = 0; frame < 900; ++frame) {
        w.Frames(1);
        t.positions.push_back(a->transform().Position());
        if (t.arrivedAt < 0 && !a->HasPath()) t.arrivedAt = frame;
        // A few frames past arriving show that it stands where it arrived.
        if (t.arrivedAt >= 0 && frame > t.arrivedAt + 10) break;
    }
    return t;
}

TEST(NavLoneWalkTest, AFollowedWalkerGoesWhereTheCrowdWouldTakeIt) {
    const LoneWalk cases[] = {
        {"straight, no avoidance", Vec3(-4, 0, -6), Vec3(4, 0, 6), false, AvoidanceQuality::High, false, 1.8f,
         12.f, 0.f},
        {"round two tables, quality None", Vec3(2, 0, -6), Vec3(-2, 0, 6.5f), true, AvoidanceQuality::None,
         true, 1.8f, 12.f, 0.f},
        {"round two tables, avoiding but alone", Vec3(-4, 0, -6), Vec3(3, 0, 6.5f), true,
         AvoidanceQuality::High, true, 3.5f, 8.f, 0.f},
        {"slow start, stopping short", Vec3(5, 0, 7), Vec3(-5, 0, -7), false, AvoidanceQuality::High, true,
         2.5f, 1.5f, 0.8f},
    };
    for (const LoneWalk& c : cases) {
        const Track crowd = Walk(c, false);
        const Track followed = Walk(c, true);
        ASSERT_GE(crowd.arrivedAt, 0) << c.name;
        ASSERT_GE(followed.arrivedAt, 0) << c.name;
        // It arrives within a frame of the crowd's walker, and never strays from its path on the way.
        EXPECT_LE(std::abs(followed.arrivedAt - crowd.arrivedAt), 1) << c.name;
        const size_t n = std::min(crowd.positions.size(), followed.positions.size());
        float worst = 0.f;
        for (size_t i = 0; i < n; ++i)
            worst = std::max(worst, Flat(crowd.positions[i], followed.positions[i]));
        EXPECT_LT(worst, 0.02f) << c.name;
        EXPECT_LT(Flat(crowd.positions.back(), followed.positions.back()), 0.01f) << c.name;
    }
}

TEST(NavLoneWalkTest, OneThatAvoidsStillSteersRoundAWalkerThatDoesNot) {
    // The walker without avoidance is stepped by the system, not the crowd: the one with avoidance must still
    // see it coming and keep out of its way.
    NavWorld w;
    w.Floor(Vec3(0), 12.f, 6.f);
    NavMeshAgent* a = w.Agent(Vec3(-5, 0, 0), "Breeder");
    NavMeshAgent* b = w.Agent(Vec3(5, 0, 0.05f), "Waiter");
    a->avoidance = false;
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

// Walkers sent to and fro across a room, some far from the rest, some passing close by others, one much
// bigger than the rest (who sees the others from farther than they see it): the looks for a shorter corridor
// that lone walkers take themselves leave everyone exactly where the crowd taking every look would.
struct Errand {
    std::vector<Vec3> stops;  // walked in turn, round and round, from the first
    bool avoidance;
    float speed;
    float radius;
};

struct LookCase {
    const char* name;
    std::vector<Errand> errands;
};

struct LookRun {
    std::vector<std::vector<Vec3>> frames;
    int looks = 0;
    int arrivals = 0;
};

LookRun Errands(const LookCase& c, bool looksTaken) {
    NavWorld w;
    w.nav().SetLoneLooksTaken(looksTaken);
    w.Floor(Vec3(0), 30.f, 16.f);
    w.Box(Vec3(-6.f, 0, 0), Vec3(4.f, 1.f, 1.2f));
    w.Box(Vec3(6.f, 0, 2.f), Vec3(1.2f, 1.f, 5.f));
    w.Box(Vec3(0, 0, -4.f), Vec3(6.f, 1.f, 1.2f));
    std::vector<NavMeshAgent*> agents;
    for (const Errand& e : c.errands) {
        NavMeshAgent* a = w.Agent(e.stops.front(), "Walker");
        a->avoidance = e.avoidance;
        a->avoidanceQuality = AvoidanceQuality::Medium;
        a->speed = e.speed;
        a->radius = e.radius;
        agents.push_back(a);
    }
    w.Frames(1);
    std::vector<size_t> next(agents.size(), 1);
    LookRun run;
    for (int frame = 0; frame < 1200; ++frame) {
        for (size_t i = 0; i < agents.size(); ++i) {
            if (agents[i]->HasPath()) continue;
            const std::vector<Vec3>& stops = c.errands[i].stops;
            EXPECT_TRUE(agents[i]->SetDestination(stops[next[i] % stops.size()])) << c.name;
            ++next[i];
            ++run.arrivals;
        }
        w.Frames(1);
        std::vector<Vec3> at;
        for (const NavMeshAgent* a : agents)
            at.push_back(a->transform().Position());
        run.frames.push_back(at);
    }
    run.looks = w.nav().LoneLooksTaken();
    return run;
}

TEST(NavLoneWalkTest, LooksTakenByLoneWalkersEndWhereTheCrowdsWould) {
    const Vec3 west(-12, 0, -6), east(12, 0, 6);
    const LookCase cases[] = {
        {"one walker round the tables and back", {{{west, east}, true, 2.f, 0.3f}}},
        {"short hops, braking at every stop",
         {{{Vec3(-12, 0, 6), Vec3(-10, 0, 5), Vec3(-11, 0, 3.5f), Vec3(-9, 0, 6.5f)}, true, 2.5f, 0.3f}}},
        {"two far apart, one without avoidance",
         {{{west, Vec3(-2, 0, 6)}, true, 2.f, 0.3f}, {{east, Vec3(3, 0, -6)}, false, 1.5f, 0.3f}}},
        {"one without avoidance brushing past one that avoids",
         {{{Vec3(-12, 0, 1), Vec3(12, 0, 1.2f)}, false, 2.f, 0.3f},
          {{Vec3(12, 0, 1.5f), Vec3(-12, 0, 1.5f)}, true, 2.f, 0.3f}}},
        {"a big one that sees the small ones before they see it",
         {{{Vec3(-12, 0, 6), Vec3(12, 0, 6)}, true, 1.5f, 0.9f},
          {{Vec3(-12, 0, -6), Vec3(12, 0, -6)}, true, 2.f, 0.25f},
          {{Vec3(12, 0, -1), Vec3(-12, 0, -7)}, false, 2.5f, 0.25f}}},
        {"two that avoid meeting by the tables after walking alone",
         {{{Vec3(-13, 0, -1.5f), Vec3(13, 0, -1.f), Vec3(-13, 0, 1.f)}, true, 2.f, 0.3f},
          {{Vec3(13, 0, -1.5f), Vec3(-13, 0, -2.f), Vec3(13, 0, 1.5f)}, true, 2.5f, 0.3f},
          {{Vec3(0, 0, 7.f), Vec3(-3, 0, -2.f), Vec3(3, 0, 7.f)}, true, 1.5f, 0.3f}}},
        {"slow ones meeting by the tables, their walls gathered where they last looked",
         {{{Vec3(-9, 0, -2.f), Vec3(-1.2f, 0, -2.5f), Vec3(-9, 0, 1.f)}, true, 0.8f, 0.3f},
          {{Vec3(9, 0, -2.f), Vec3(1.2f, 0, -2.f), Vec3(9, 0, 1.f)}, true, 0.9f, 0.3f}}},
        {"a small one without avoidance walking through a slow giant",
         {{{Vec3(-3, 0, 5.5f), Vec3(3, 0, 5.5f)}, true, 0.5f, 2.f},
          {{Vec3(-12, 0, 5.5f), Vec3(12, 0, 5.5f)}, false, 2.5f, 0.15f}}},
    };
    for (const LookCase& c : cases) {
        const LookRun crowd = Errands(c, false);
        const LookRun taken = Errands(c, true);
        EXPECT_EQ(crowd.looks, 0) << c.name;
        // The shortcut is taken, and the walkers get where they are sent, again and again.
        EXPECT_GT(taken.looks, 0) << c.name;
        EXPECT_GT(taken.arrivals, static_cast<int>(2 * c.errands.size())) << c.name;
        test::ExpectSameFrames(crowd.frames, taken.frames, c.name, "walker");
    }
}

}  // namespace
}  // namespace fry
