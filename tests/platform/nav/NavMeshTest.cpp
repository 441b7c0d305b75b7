// Tests of the navigation mesh: what is walkable, the lazy rebuilds, bad input and the template fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "NavTestScene.h"
#include "platform/assets/TemplateParser.h"
#include "platform/core/LogCapture.h"
#include "platform/scene/ComponentRegistry.h"

namespace fry {
namespace {

using test::Flat;
using test::NavWorld;

// ---- What is walkable ----

struct SampleCase {
    const char* what;
    Vec3 point;
    // How far from `point` the search may look, height included: the case 1 m above the floor
    // needs its 2 m.
    float maxDistance;
    bool found;
    // Left as Vec3(0) in the cases that expect nothing, since the test compares it only after a
    // hit.
    Vec3 expected;  // when found: where, to within 0.15 m
};

// gtest finds this overload by argument-dependent lookup and prints the case's words in a failure
// instead of the struct's raw bytes.
void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.what;
}

// Holds no state: each case builds its own room, so no case can leave obstacles or a built mesh to
// the next.
class NavSampleTest : public ::testing::TestWithParam<SampleCase> {};

// A 10 x 10 m floor at y = 0 with a 2 m table at the origin (0.75 m high), a 3 m tall 2 x 2 m wall block at
// (3, 0, 3), a 2 x 2 m lamp hanging from 2.5 m at (-3, 0, -3), and a 4 x 2 m floor turned 90 degrees
// at x = 8 (so it runs along z).
void MakeRoom(NavWorld& w) {
    w.Floor(Vec3(0), 10.f, 10.f);
    // Turned, the 4 m side lies along z, so it covers x 7..9 and z -2..2, with a 2 m gap to the
    // big floor that ends at x = 5.
    w.Floor(Vec3(8, 0, 0), 4.f, 2.f, 90.f);
    w.Box(Vec3(0), Vec3(2, 0.75f, 2));
    w.Box(Vec3(3, 0, 3), Vec3(2, 3, 2), "Wall");
    // Made by hand because NavWorld::Box stands its boxes on y = 0. With its centre at 3 m and a
    // height of 1 m, the lamp leaves the lowest 2.5 m free.
    GameObject* lamp = w.scene().CreateGameObject("Lamp");
    lamp->transform().SetPosition(Vec3(-3, 3, -3));
    lamp->AddComponent<NavObstacle>()->size = Vec3(2, 1, 2);
}

TEST_P(NavSampleTest, FindsTheNearestWalkablePoint) {
    const SampleCase& c = GetParam();
    NavWorld w;
    MakeRoom(w);
    // Starts far outside the room, so a query that returns true without writing the point fails
    // the comparisons below.
    Vec3 out(-99.f);
    ASSERT_EQ(w.nav().SamplePosition(c.point, c.maxDistance, out), c.found) << c.what;
    if (c.found) {
        EXPECT_NEAR(out.x, c.expected.x, 0.15f) << c.what;
        EXPECT_NEAR(out.y, c.expected.y, 0.15f) << c.what;
        EXPECT_NEAR(out.z, c.expected.z, 0.15f) << c.what;
    }
}

// Each distance is chosen to decide its case. The table's walkable edge is 1 + 0.3 = 1.3 m from
// the centre, so 1.1 finds it 0.2 m away, while 0.5 m from the middle cannot reach it. The two
// turned-floor cases would swap results if yaw were ignored: unturned, the floor would span x
// 6..10 and z -1..1, taking in x = 9.5 but leaving z = 1.5 outside.
INSTANTIATE_TEST_SUITE_P(
    Room, NavSampleTest,
    ::testing::Values(
        SampleCase{"open floor", Vec3(-2, 0, 2), 0.5f, true, Vec3(-2, 0, 2)},
        SampleCase{"above the floor", Vec3(-2, 1, 2), 2.f, true, Vec3(-2, 0, 2)},
        // The table's edge is 1 m from its centre line, plus the agent radius.
        SampleCase{"beside the table", Vec3(0, 0, 1.1f), 1.f, true, Vec3(0, 0, 1.3f)},
        SampleCase{"inside the table", Vec3(0, 0.f, 0.f), 0.5f, false, Vec3(0)},
        SampleCase{"inside the tall wall", Vec3(3, 0, 3), 0.5f, false, Vec3(0)},
        SampleCase{"under the hanging lamp", Vec3(-3, 0, -3), 0.2f, true, Vec3(-3, 0, -3)},
        SampleCase{"the turned floor's long side", Vec3(8, 0, 1.5f), 0.3f, true, Vec3(8, 0, 1.5f)},
        SampleCase{"beside the turned floor's short side", Vec3(9.5f, 0, 0), 0.3f, false, Vec3(0)},
        SampleCase{"off every floor", Vec3(0, 0, 20), 4.f, false, Vec3(0)},
        SampleCase{"far below", Vec3(-2, -10, 2), 4.f, false, Vec3(0)}),
    [](const ::testing::TestParamInfo<SampleCase>& param) {
        // gtest allows only letters, digits and underscores in these names and needs each to be
        // distinct, so "the turned floor's long side" becomes "the_turned_floor_s_long_side". Two
        // cases differing only in punctuation would clash.
        std::string name = param.param.what;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
        return name;
    });

TEST(NavPathTest, GoesAroundAWallKeepingTheRadius) {
    NavWorld w;
    w.Floor(Vec3(0), 10.f, 10.f);
    w.Box(Vec3(0), Vec3(6, 1, 0.4f), "Wall");  // x -3..3, z -0.2..0.2
    std::vector<Vec3> corners;
    ASSERT_TRUE(w.nav().FindPath(Vec3(0, 0, -3), Vec3(0, 0, 3), corners));
    // The straight line between the ends runs through the wall and would give just two corners; a
    // detour needs at least one more.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(Flat(corners.front(), Vec3(0, 0, -3)), 0.f, 0.05f);
    EXPECT_NEAR(Flat(corners.back(), Vec3(0, 0, 3)), 0.f, 0.05f);
    float length = 0.f;
    // The radius, less the grid's rounding and the outline's simplification (about a cell each).
    const float clearance = w.nav().Settings().agentRadius - 0.1f;
    for (size_t i = 1; i < corners.size(); ++i) {
        length += glm::distance(corners[i - 1], corners[i]);
        // 21 samples per segment, both ends included, because a segment between two well-placed
        // corners could still cut across the end of the wall.
        for (int s = 0; s <= 20; ++s) {
            const Vec3 p = glm::mix(corners[i - 1], corners[i], s / 20.f);
            // Distance on the ground from p to the wall's rectangle, zero inside it. At (3.3, 0.5)
            // the parts are 0.3 and 0.3, a gap of about 0.42; at (3.3, 0) it is 0.3, against the
            // required 0.2.
            const float gap =
                std::hypot(std::max(0.f, std::abs(p.x) - 3.f), std::max(0.f, std::abs(p.z) - 0.2f));
            EXPECT_GE(gap, clearance) << "segment " << i << " at (" << p.x << ", " << p.z << ")";
        }
    }
    // Two straight legs by way of (3.3, 0) take about 8.92 m, so the path must exceed 8.72 m;
    // straight through the wall would be 6 m.
    EXPECT_GT(length, 2.f * std::hypot(3.3f, 3.f) - 0.2f);
}

TEST(NavPathTest, ToAnUnreachableIslandEndsAtTheNearestReachablePoint) {
    NavWorld w;
    w.Floor(Vec3(0), 4.f, 4.f);
    w.Floor(Vec3(7, 0, 0), 4.f, 4.f);  // 3 m of nothing between them
    std::vector<Vec3> corners;
    // True means that a path was made, not that it reaches the target: a caller who needs to
    // arrive must look at the last corner.
    ASSERT_TRUE(w.nav().FindPath(Vec3(0), Vec3(7, 0, 0), corners));
    // The first floor ends at x = 2 and the mesh stops one agent radius short of that, at 1.7.
    EXPECT_NEAR(corners.back().x, 2.f - 0.3f, 0.15f);
}

// ---- The lazy build ----

TEST(NavBuildTest, EveryWorldChangeRebuildsOnceAtTheNextStep) {
    NavWorld w;
    NavArea* floor = w.Floor(Vec3(0), 10.f, 10.f);
    NavObstacle* a = w.Box(Vec3(2, 0, 0), Vec3(1));
    w.Box(Vec3(-2, 0, 0), Vec3(1));
    // Three additions have only marked the mesh dirty; the first frame then answers them all with
    // a single build, and the two after it add none.
    EXPECT_TRUE(w.nav().IsDirty());
    EXPECT_EQ(w.nav().BuildCount(), 0);
    w.Frames(3);
    EXPECT_EQ(w.nav().BuildCount(), 1);
    EXPECT_TRUE(w.nav().HasMesh());

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // Outlives the single entries because they share it: the first sets it and the later ones act
    // on the same object.
    GameObject* late = nullptr;
    // The order matters. `late` is set by the first entry and destroyed by the sixth, so no entry
    // after that may use it, and each "again" entry undoes the one before it.
    const std::vector<Change> changes = {
        {"an obstacle added", [&] { late = &w.Box(Vec3(0, 0, 3), Vec3(1))->gameObject(); }},
        {"an obstacle disabled", [&] { a->SetEnabled(false); }},
        {"an obstacle enabled again", [&] { a->SetEnabled(true); }},
        {"an obstacle's object deactivated", [&] { late->SetActive(false); }},
        {"an obstacle's object activated again", [&] { late->SetActive(true); }},
        {"an obstacle's object destroyed", [&] { w.scene().Destroy(late); }},
        {"a floor added", [&] { w.Floor(Vec3(10, 0, 0), 10.f, 10.f); }},
        {"a floor disabled", [&] { floor->SetEnabled(false); }},
        {"a floor enabled again", [&] { floor->SetEnabled(true); }},
    };
    // Counts on from the build above: nine changes bring it to 10, and the MarkDirty at the end to
    // 11. Three frames per change would expose a mesh that stays dirty and is built again.
    int builds = 1;
    for (const Change& c : changes) {
        c.apply();
        w.Frames(3);
        EXPECT_EQ(w.nav().BuildCount(), ++builds) << c.what;
    }
    // Moving a floor is not seen on its own; the game says so.
    w.nav().MarkDirty();
    w.Frames(1);
    EXPECT_EQ(w.nav().BuildCount(), ++builds);
}

TEST(NavBuildTest, AQueryBuildsADirtyMeshAndTheStepDoesNotBuildItAgain) {
    NavWorld w;
    w.Floor(Vec3(0), 10.f, 10.f);
    Vec3 out;
    // No frame has run yet, so the query has to build the mesh itself. That also clears the dirty
    // mark, which is why the frame below leaves the count at 1.
    EXPECT_TRUE(w.nav().SamplePosition(Vec3(0), 1.f, out));
    EXPECT_EQ(w.nav().BuildCount(), 1);
    w.Frames(1);
    EXPECT_EQ(w.nav().BuildCount(), 1);
}

TEST(NavBuildTest, ClearDropsTheMeshUntilTheNextStep) {
    NavWorld w;
    w.Floor(Vec3(0), 10.f, 10.f);
    NavMeshAgent* agent = w.Agent(Vec3(1, 0, 1));
    w.Frames(1);
    ASSERT_TRUE(agent->IsOnNavMesh());
    // The agent loses its place at once, not at the next step, and regains it in the frame that
    // rebuilds, without being warped or added again.
    w.nav().Clear();
    EXPECT_FALSE(w.nav().HasMesh());
    EXPECT_FALSE(agent->IsOnNavMesh());
    w.Frames(1);
    EXPECT_TRUE(w.nav().HasMesh());
    EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST(NavBuildTest, ASceneWithoutNavigationBuildsNothingAndSaysNothing) {
    // Declared before the world so that warnings logged while the engine starts are counted too.
    LogCapture cap;
    NavWorld w;
    w.scene().CreateGameObject("Camera");
    w.Frames(3);
    EXPECT_FALSE(w.nav().HasMesh());
    EXPECT_EQ(w.nav().BuildCount(), 0);
    EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
}

TEST(NavBuildTest, AnAgentWithoutAnyFloorIsToldOnceAndGoesNowhere) {
    LogCapture cap;
    NavWorld w;
    NavMeshAgent* agent = w.Agent(Vec3(0));
    w.Frames(2);
    // The frames, both orders and the query below each run without a floor, yet together they may
    // log just one warning.
    EXPECT_FALSE(agent->SetDestination(Vec3(3, 0, 0)));
    EXPECT_FALSE(agent->SetDestination(Vec3(3, 0, 0)));
    Vec3 out;
    EXPECT_FALSE(w.nav().SamplePosition(Vec3(0), 1.f, out));
    w.Frames(2);
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->HasPath());
    // Exact on purpose: an agent with no mesh under it must not shift its object at all.
    EXPECT_EQ(agent->transform().Position(), Vec3(0));
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(cap.ContainsSubstring("no active NavArea in the scene"));
}

// ---- Bad input ----

TEST(NavBuildTest, ShapesWithoutExtentAreLoggedAndLeftOut) {
    LogCapture cap;
    NavWorld w;
    w.Floor(Vec3(0), 10.f, 10.f);
    // Renamed before the first frame, since the warning, logged at the build, carries the object's
    // name.
    w.Floor(Vec3(20, 0, 0), 0.f, 5.f)->gameObject().SetName("Flat");
    w.Box(Vec3(0), Vec3(2, 0, 2), "Sheet");
    w.Frames(1);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning,
                             "NavArea on Flat spans 0 x 5 m; it is left out of the navigation mesh"));
    EXPECT_TRUE(cap.Contains(
        LogLevel::Warning,
        "NavObstacle on Sheet has no volume (size 2, 0, 2); it is left out of the navigation mesh"));
    Vec3 out;
    // The small radius makes this strict: had the sheet been cut out as a 2 x 2 m block, the
    // nearest walkable point would be about 1.3 m away.
    EXPECT_TRUE(w.nav().SamplePosition(Vec3(0), 0.1f, out)) << "the sheet blocks nothing";
    EXPECT_FALSE(w.nav().SamplePosition(Vec3(20, 0, 0), 1.f, out));
}

TEST(NavBuildTest, AFloorTooSmallForTheRadiusLeavesNoMesh) {
    LogCapture cap;
    NavWorld w;
    // Taking the 0.3 m radius off both sides of 0.4 m leaves nothing. The floor itself is valid,
    // so the failure shows up in the build and not as a shape left out.
    w.Floor(Vec3(0), 0.4f, 0.4f);
    w.Agent(Vec3(0));
    w.Frames(1);
    EXPECT_FALSE(w.nav().HasMesh());
    EXPECT_TRUE(cap.ContainsSubstring("the navigation mesh could not be built"));
}

TEST(NavBuildTest, UnusableSettingsFallBackToTheDefaults) {
    LogCapture cap;
    NavWorld w;
    NavBuildSettings s;
    s.cellSize = -1.f;
    // NaN makes every ordered comparison false, so a plain "not above zero" test written as `<= 0`
    // would let it through.
    s.agentRadius = std::nanf("");
    s.maxAgents = 0;
    w.nav().SetSettings(s);
    EXPECT_EQ(w.nav().Settings().cellSize, 0.1f);
    EXPECT_EQ(w.nav().Settings().agentRadius, 0.3f);
    EXPECT_EQ(w.nav().Settings().maxAgents, 128);
    // One warning for each replaced value, so settings are judged singly and not thrown out as a
    // whole.
    EXPECT_EQ(cap.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "Navigation settings: cellSize -1 is unusable; 0.1 is used"));
}

// ---- Templates ----

TEST(NavTemplateTest, TheThreeComponentsReadTheirFields) {
    NavWorld w;
    TemplateParser parser(&w.engine.Registry());
    // Started after the engine is up, so that the check for no lines covers the parsing alone.
    LogCapture cap;
    auto t = parser.Parse(R"({"name": "Diner", "children": [
        {"name": "Floor", "components": [{"type": "NavArea", "size": [20, 0.1, 30], "center": [0, 0.5, 0]}]},
        {"name": "Counter", "components": [{"type": "NavObstacle", "size": [4, 1, 1], "center": [0, 0.5, 2]}]},
        {"name": "Waiter", "components": [{"type": "NavMeshAgent", "speed": 2.5, "acceleration": 6,
            "angularSpeed": 360, "stoppingDistance": 0.4, "radius": 0.25, "height": 1.7,
            "updateRotation": false, "avoidance": false, "avoidanceQuality": "Low"}]}]})",
                          "Diner", "<memory>");
    ASSERT_TRUE(t.has_value());
    EXPECT_TRUE(cap.Lines().empty());
    GameObject* root = w.scene().Instantiate(*t);
    auto* area = root->transform().Find("Floor")->gameObject().GetComponent<NavArea>();
    auto* box = root->transform().Find("Counter")->gameObject().GetComponent<NavObstacle>();
    auto* agent = root->transform().Find("Waiter")->gameObject().GetComponent<NavMeshAgent>();
    // Stops here if a component is missing, before the pointers are used.
    ASSERT_TRUE(area && box && agent);
    EXPECT_EQ(area->size, Vec3(20, 0.1f, 30));
    EXPECT_EQ(area->center, Vec3(0, 0.5f, 0));
    EXPECT_EQ(box->size, Vec3(4, 1, 1));
    EXPECT_EQ(box->center, Vec3(0, 0.5f, 2));
    EXPECT_EQ(agent->speed, 2.5f);
    EXPECT_EQ(agent->acceleration, 6.f);
    EXPECT_EQ(agent->angularSpeed, 360.f);
    EXPECT_EQ(agent->stoppingDistance, 0.4f);
    EXPECT_EQ(agent->radius, 0.25f);
    EXPECT_EQ(agent->height, 1.7f);
    EXPECT_FALSE(agent->updateRotation);
    EXPECT_FALSE(agent->avoidance);
    EXPECT_EQ(agent->avoidanceQuality, AvoidanceQuality::Low);
    // The floor's top is at its centre's height.
    Vec3 out;
    // The point is clear of the counter and 0.5 m below the floor's top, within the 1 m search. A
    // build that ignored `center` would answer with a height near 0.
    ASSERT_TRUE(w.nav().SamplePosition(Vec3(-5, 0, -5), 1.f, out));
    EXPECT_NEAR(out.y, 0.5f, 0.1f);
}

TEST(NavTemplateTest, AMistypedFieldIsRefused) {
    NavWorld w;
    TemplateParser parser(&w.engine.Registry());
    LogCapture cap;
    // One mistyped field refuses the whole template; the component is not made with a default
    // speed instead.
    EXPECT_FALSE(
        parser.Parse(R"({"components": [{"type": "NavMeshAgent", "speed": "fast"}]})", "Bad", "<memory>"));
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace fry
