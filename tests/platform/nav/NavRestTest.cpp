// Tests of a crowd standing still: it stays put without being stepped, and goes on the moment it is sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "NavTestScene.h"

namespace fry {
namespace {

using test::Flat;
using test::NavWorld;

struct Pair {
    NavWorld w;
    NavMeshAgent* a = nullptr;
    NavMeshAgent* b = nullptr;
    Pair() {
        w.Floor(Vec3(0), 12.f, 6.f);
        a = w.Agent(Vec3(-4, 0, 0), "A");
        b = w.Agent(Vec3(4, 0, 0), "B");
    }
    static bool Walks(const NavMeshAgent* n) { return n->HasPath() && !n->IsStopped(); }
    // Frames until neither walks, and a few more for the last of their speed to die away.
    bool Settle() {
        const float taken = w.RunUntil([&] { return !Walks(a) && !Walks(b); }, 20.f);
        w.Frames(30);
        return taken < 20.f;
    }
};

// However an agent came to stand, the crowd holds it exactly where it stands, puts back an object moved by
// someone else, and sets off again once the agent is sent, resumed or moved.
TEST(NavRestTest, AStandingCrowdStaysPutAndGoesOnWhenSent) {
    struct Case {
        const char* name;
        std::function<void(NavMeshAgent&)> stand;   // after it has set off for (2, 0, 1.5)
        std::function<void(NavMeshAgent&)> resume;  // then it should end at `goal`
        Vec3 goal;
    };
    const Case cases[] = {
        {"arrived, then sent on", [](NavMeshAgent&) {},
         [](NavMeshAgent& a) { a.SetDestination(Vec3(-3, 0, -2)); }, Vec3(-3, 0, -2)},
        {"stopped on the way, then resumed", [](NavMeshAgent& a) { a.SetStopped(true); },
         [](NavMeshAgent& a) { a.SetStopped(false); }, Vec3(2, 0, 1.5f)},
        {"its path forgotten, then sent again", [](NavMeshAgent& a) { a.ResetPath(); },
         [](NavMeshAgent& a) { a.SetDestination(Vec3(-3, 0, -2)); }, Vec3(-3, 0, -2)},
        {"arrived, then warped and sent", [](NavMeshAgent&) {},
         [](NavMeshAgent& a) {
             a.Warp(Vec3(5, 0, 2));
             a.SetDestination(Vec3(5, 0, -2));
         },
         Vec3(5, 0, -2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair p;
        ASSERT_TRUE(p.b->SetDestination(Vec3(3, 0, -1)));
        ASSERT_TRUE(p.a->SetDestination(Vec3(2, 0, 1.5f)));
        p.w.Frames(20);
        c.stand(*p.a);
        ASSERT_TRUE(p.Settle());
        ASSERT_EQ(p.a->Velocity(), Vec3(0.f));
        const Vec3 at = p.a->transform().Position();
        const Vec3 bAt = p.b->transform().Position();
        p.w.Frames(60);
        EXPECT_EQ(p.a->transform().Position(), at);
        EXPECT_EQ(p.b->transform().Position(), bAt);
        // Moved by hand, the object goes back to where its agent stands.
        p.a->transform().SetPosition(Vec3(0, 0, 0));
        p.w.Frames(1);
        EXPECT_EQ(p.a->transform().Position(), at);

        c.resume(*p.a);
        EXPECT_LT(p.w.RunUntil([&] { return !p.a->HasPath(); }, 20.f), 20.f);
        EXPECT_LT(Flat(p.a->transform().Position(), c.goal), 0.15f);
        EXPECT_EQ(p.b->transform().Position(), bAt);
    }
}

// One standing still takes part in the crowd as before: one walking through it without avoidance shoves it
// aside, from rest too.
TEST(NavRestTest, AStandingAgentIsShovedAsideByOneWalkingThroughIt) {
    Pair p;
    p.b->avoidance = false;
    p.a->Warp(Vec3(0, 0, 0));
    p.b->Warp(Vec3(-4, 0, 0.1f));
    ASSERT_TRUE(p.Settle());
    const Vec3 at = p.a->transform().Position();
    ASSERT_TRUE(p.b->SetDestination(Vec3(4, 0, 0)));
    float shoved = 0.f;
    p.w.RunUntil([&] { return !p.b->HasPath(); }, 20.f,
                 [&] { shoved = std::max(shoved, Flat(p.a->transform().Position(), at)); });
    EXPECT_GT(shoved, 0.1f);
    EXPECT_LT(Flat(p.b->transform().Position(), Vec3(4, 0, 0)), 0.15f);
}

}  // namespace
}  // namespace fry
