// Tests of the navigation build's islands: floors far apart built as separate grids give the whole grid's
// tile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NavTestGeometry.h"
#include "platform/nav/NavMeshBuilder.h"

namespace fry {
namespace {

// Builds each geometry twice, once as a single grid and once split into islands, and demands
// identical tile bytes. Each layout also states how many grids the split should make, so a case
// can't pass merely because no split took place. The layouts feed one parameterized test; two more
// tests cover floors too small to survive the shrinking by the agent radius.
struct IslandCase {
    const char* what;
    NavGeometry geometry;
    int grids;  // islands built apart, 1 for the whole grid
};

// gtest finds this by argument lookup and names the case by its text; otherwise it would dump the
// raw bytes of the struct.
void PrintTo(const IslandCase& c, std::ostream* os) {
    *os << c.what;
}

std::vector<IslandCase> IslandCases() {
    // Adds six boxes in two rows of three: i % 3 picks the column and i / 3, an integer division,
    // the row. For i = 4 that gives x = 8.5 + 2.5 = 11 and z = -14 + 3 = -11.
    NavGeometry restaurantWithTables = FreshGame();
    for (int i = 0; i < 6; ++i)
        restaurantWithTables.boxes.push_back(
            Box(Vec3(8.5f + 2.5f * static_cast<float>(i % 3), 0.4f, -14.f + 3.f * static_cast<float>(i / 3)),
                Vec3(0.6f, 0.4f, 0.6f)));

    NavGeometry apart;  // two rooms far apart, one behind the other
    apart.floors = {Rect(0.f, 0.f, 6.f, 6.f), Rect(0.f, 30.f, 8.f, 36.f)};
    apart.boxes = {Box(Vec3(3.f, 0.5f, 3.f), Vec3(1.f, 0.5f, 1.f), 30.f),
                   Box(Vec3(4.f, 0.5f, 33.f), Vec3(0.5f, 0.5f, 2.f))};

    // Copied once both floors and boxes of the previous layout are in place, so it holds those
    // too. The first added box stands at z = 18, midway in the gap from 6 to 30, and must not join
    // the two islands.
    NavGeometry boxBetween = apart;  // a box on neither floor, and one across a room's edge
    boxBetween.boxes.push_back(Box(Vec3(3.f, 0.5f, 18.f), Vec3(2.f, 0.5f, 2.f)));
    boxBetween.boxes.push_back(Box(Vec3(6.f, 0.5f, 3.f), Vec3(0.5f, 0.5f, 0.5f), 45.f));

    NavGeometry closeBy;  // a narrow gap, within the margin: one island
    closeBy.floors = {Rect(0.f, 0.f, 6.f, 6.f), Rect(0.f, 6.3f, 6.f, 12.f)};

    // The rooms are 24 apart in x, but their z ranges, 0 to 6 and 2 to 10, overlap. Distance alone
    // is therefore not enough for a split, and one grid is expected.
    NavGeometry sideBySide;  // rooms sharing rows: the whole grid lists their polygons interleaved
    sideBySide.floors = {Rect(0.f, 0.f, 6.f, 6.f), Rect(30.f, 2.f, 36.f, 10.f)};

    // The z ranges 0 to 5, 25 to 31 and 60 to 64 share no rows, so three grids are expected.
    NavGeometry levels;  // far apart and at different heights
    levels.floors = {Rect(0.f, 0.f, 5.f, 5.f, 0.f), Rect(-20.f, 25.f, -14.f, 31.f, 2.5f),
                     Rect(10.f, 60.f, 14.f, 64.f, 1.f)};

    return {{"the fresh game's restaurant and farm", FreshGame(), 2},
            {"the restaurant with six tables", restaurantWithTables, 2},
            {"two rooms far apart", apart, 2},
            {"a box between them and one across an edge", boxBetween, 2},
            {"two rooms a gap apart", closeBy, 1},
            {"two rooms side by side", sideBySide, 1},
            {"three floors at different heights", levels, 3}};
}

class NavIslandBuildTest : public ::testing::TestWithParam<IslandCase> {};

TEST_P(NavIslandBuildTest, IslandsGiveTheWholeGridsTileByteForByte) {
    const NavBuildSettings settings;
    std::string wholeError;
    std::string islandError;
    const std::vector<unsigned char> whole =
        NavMeshBuilder::BuildTileData(GetParam().geometry, settings, NavGridPlan::Whole, wholeError);
    int grids = 0;
    const std::vector<unsigned char> islands = NavMeshBuilder::BuildTileData(
        GetParam().geometry, settings, NavGridPlan::Islands, islandError, &grids);
    EXPECT_EQ(grids, GetParam().grids);
    // Two failed builds would both be empty and compare equal, so each result must hold data
    // before the comparison counts.
    ASSERT_FALSE(whole.empty()) << wholeError;
    ASSERT_FALSE(islands.empty()) << islandError;
    ASSERT_EQ(whole.size(), islands.size());
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the tiles' bytes.
    EXPECT_TRUE(whole == islands);
}

INSTANTIATE_TEST_SUITE_P(Layouts, NavIslandBuildTest, ::testing::ValuesIn(IslandCases()));

TEST(NavIslandBuildFaultTest, AnIslandTooSmallForTheRadiusLeavesTheOthersWalkable) {
    NavGeometry g;
    g.floors = {Rect(0.f, 0.f, 0.4f, 0.4f), Rect(0.f, 30.f, 6.f, 36.f)};
    std::string error;
    int grids = 0;
    const std::vector<unsigned char> tile =
        NavMeshBuilder::BuildTileData(g, NavBuildSettings{}, NavGridPlan::Islands, error, &grids);
    ASSERT_FALSE(tile.empty()) << error;
    // The tiny island counts as a grid although it adds nothing walkable, and its loss is no error
    // while another island remains.
    EXPECT_EQ(grids, 2);
    std::string wholeError;
    EXPECT_TRUE(tile == NavMeshBuilder::BuildTileData(g, NavBuildSettings{}, NavGridPlan::Whole, wholeError));
}

TEST(NavIslandBuildFaultTest, IslandsAllTooSmallForTheRadiusSayWhy) {
    NavGeometry g;
    g.floors = {Rect(0.f, 0.f, 0.4f, 0.4f), Rect(0.f, 30.f, 0.4f, 30.4f)};
    std::string error;
    // Only when no island leaves anything walkable does the build return an empty tile, with the
    // reason in the error text.
    EXPECT_TRUE(NavMeshBuilder::BuildTileData(g, NavBuildSettings{}, NavGridPlan::Islands, error).empty());
    EXPECT_EQ(error, "nothing walkable is left once the floors are shrunk by the agent radius");
}

}  // namespace
}  // namespace fry
