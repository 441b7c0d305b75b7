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

}  // namespace
}  // namespace fry
