// Tests of standing agents left out of the crowd's step while nobody can reach them: everyone ends up exactly
// where the crowd stepping them all would have put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NavTestScene.h"

namespace fry {
namespace {

using test::NavWorld;

// A room with a row of diners standing still and walkers sent past, into or through them.
struct Passing {
    const char* name;
    bool walkersAvoid;  // off, a walker bumps into the diners and pushes them
    std::vector<Vec3> diners;
    std::vector<std::pair<Vec3, Vec3>> walks;  // from, to
    bool dinersArrive;  // the diners walk a step to their places first, rather than being stopped there
};

struct Record {
    std::vector<std::vector<Vec3>> frames;  // every agent's position, frame by frame
    int sparedFrames = 0;                   // frames in which someone was left out
};

Record Play(const Passing& c, bool spared) {
    NavWorld w;
    w.nav().SetStandingAgentsSpared(spared);
    w.Floor(Vec3(0), 14.f, 10.f);
    w.Box(Vec3(0, 0, 2.5f), Vec3(3.f, 1.f, 1.2f));
    std::vector<NavMeshAgent*> agents;
    for (const Vec3& at : c.diners) {
        NavMeshAgent* d = w.Agent(at, "Customer");
        agents.push_back(d);
    }
    w.Frames(1);
    for (size_t i = 0; i < c.diners.size(); ++i) {
        if (c.dinersArrive)
            EXPECT_TRUE(agents[i]->SetDestination(c.diners[i] + Vec3(0.4f, 0, 0))) << c.name;
        else
            agents[i]->SetStopped(true);
    }
    w.Frames(45);  // the diners settle
    for (const auto& [from, to] : c.walks) {
        NavMeshAgent* a = w.Agent(from, "Waiter");
        a->avoidance = c.walkersAvoid;
        a->speed = 3.f;
        agents.push_back(a);
    }
    w.Frames(1);
    for (size_t i = c.diners.size(); i < agents.size(); ++i)
        EXPECT_TRUE(agents[i]->SetDestination(c.walks[i - c.diners.size()].second)) << c.name;
    Record run;
    for (int frame = 0; frame < 240; ++frame) {
        w.Frames(1);
        std::vector<Vec3> at;
        for (const NavMeshAgent* a : agents)
            at.push_back(a->transform().Position());
        run.frames.push_back(at);
        if (w.nav().SparedLastStep() > 0) ++run.sparedFrames;
    }
    return run;
}

TEST(NavSparedTest, StandingAgentsLeftOutEndWhereTheCrowdPutsThem) {
    const std::vector<Vec3> row = {Vec3(-3, 0, 0), Vec3(-1.5f, 0, 0), Vec3(0, 0, 0), Vec3(1.5f, 0, 0),
                                   Vec3(3, 0, 0)};
    const Passing cases[] = {
        {"a walker passes a metre from the row", true, row, {{Vec3(-6, 0, -1), Vec3(6, 0, -1)}}, false},
        {"a walker without avoidance walks down the row, pushing",
         false,
         row,
         {{Vec3(-6, 0, 0.1f), Vec3(6, 0, 0.1f)}},
         false},
        {"two walkers cross through the row",
         true,
         row,
         {{Vec3(-2.2f, 0, -4), Vec3(-2.2f, 0, 4)}, {Vec3(2.2f, 0, 4), Vec3(0.7f, 0, -4)}},
         false},
        {"diners who walked to their places, walkers round them",
         true,
         row,
         {{Vec3(-6, 0, 0.5f), Vec3(6, 0, -0.5f)}, {Vec3(6, 0, 1), Vec3(-6, 0, -1)}},
         true},
    };
    for (const Passing& c : cases) {
        const Record crowd = Play(c, false);
        const Record spared = Play(c, true);
        EXPECT_EQ(crowd.sparedFrames, 0) << c.name;
        // The shortcut is taken: far from the walkers the diners are left out.
        EXPECT_GT(spared.sparedFrames, 0) << c.name;
        ASSERT_EQ(crowd.frames.size(), spared.frames.size()) << c.name;
        // Without avoidance the walker shoves the diners in its way aside.
        if (!c.walkersAvoid) {
            float shoved = 0.f;
            for (size_t i = 0; i < c.diners.size(); ++i)
                shoved = std::max(shoved, test::Flat(crowd.frames.front()[i], crowd.frames.back()[i]));
            EXPECT_GT(shoved, 0.05f) << c.name;
        }
        test::ExpectSameFrames(crowd.frames, spared.frames, c.name, "agent");
    }
}

}  // namespace
}  // namespace fry
