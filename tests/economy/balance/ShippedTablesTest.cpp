// Tests of the tables the game ships: clean loading, the floor layout, the number suffixes, and floors that
// pay.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "ShippedTablesFixture.h"
#include "framework/core/Send.h"
#include "framework/tools/ToolMgr.h"
#include "platform/core/LogCapture.h"

namespace fry::test {
namespace {

std::string ReadAsset(const std::string& name) {
    std::ifstream file(std::string(FRYLINE_ASSETS_DIR) + "/refdata/" + name + ".txt", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Record lines: every line after the free first line and the column names that holds more than blanks.
size_t RecordLines(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    size_t number = 0;
    size_t records = 0;
    while (std::getline(in, line))
        if (++number > 2 && line.find_first_not_of(" \t") != std::string::npos) ++records;
    return records;
}

TEST_F(ShippedTablesTest, EveryTableLoadsCleanlyAndKeepsEveryRow) {
    LogCapture cap;
    LoadTables();
    for (const LogCapture::Line& line : cap.Lines())
        EXPECT_EQ(line.level, LogLevel::Info) << line.text;

    const struct {
        const char* name;
        size_t loaded;
    } tables[] = {
        {"boost", RefBoost::cacheMap.Count()},     {"world", RefWorld::cacheMap.Count()},
        {"floor", RefFloor::cacheMap.Count()},     {"units", RefUnits::cacheMap.Count()},
        {"mission", RefMission::cacheMap.Count()}, {"upgrade", RefUpgrade::cacheMap.Count()},
    };
    for (const auto& table : tables) {
        const std::string text = ReadAsset(table.name);
        ASSERT_FALSE(text.empty()) << table.name;
        // "\n" line ends only, and a final one, so that every editor and the parser see the same rows.
        EXPECT_EQ(text.find('\r'), std::string::npos) << table.name;
        EXPECT_EQ(text.back(), '\n') << table.name;
        // A row lost to a duplicate key or a bad cell would leave the map short of the file.
        EXPECT_EQ(table.loaded, RecordLines(text)) << table.name;
        EXPECT_GT(table.loaded, 0u) << table.name;
    }
}

TEST_F(ShippedTablesTest, EveryWorldHasFourFloorsInMachineOrder) {
    LoadTables();
    // The model opens rows 1 and 5 as the first floors of worlds 1 and 2, and a world's floor position is its
    // machine: so world w holds rows 4w - 3 to 4w, Cut, Dusting, Fry, Tomato.
    ASSERT_GE(RefWorld::cacheMap.Count(), 2u);
    int expectedWorld = 1;
    for (const auto& world : RefWorld::cacheMap) {
        EXPECT_EQ(world.first, expectedWorld++);
        int position = 0;
        for (const auto& floor : RefFloor::cacheMap) {
            if (floor.second->WorldIndex != world.first) continue;
            EXPECT_EQ(static_cast<int>(floor.second->MachiningType), position) << "row " << floor.first;
            EXPECT_EQ(floor.first, 4 * (world.first - 1) + 1 + position) << "row " << floor.first;
            ++position;
        }
        EXPECT_EQ(position, 4) << "world " << world.first;
    }
    for (const auto& floor : RefFloor::cacheMap)
        EXPECT_NE(RefWorld::cacheMap.Find(floor.second->WorldIndex), nullptr) << "row " << floor.first;
}

TEST_F(ShippedTablesTest, EveryFiniteAmountGetsItsOwnSuffix) {
    LoadTables();
    std::set<std::string> seen;
    int32_t expectedId = 0;
    for (const auto& unit : RefUnits::cacheMap) {
        EXPECT_EQ(unit.first, expectedId++);
        const std::string& part = unit.second->Part;
        EXPECT_FALSE(part.empty()) << unit.first;
        // A digit or a point in a suffix would read as part of the number.
        EXPECT_EQ(part.find_first_of("0123456789.-"), std::string::npos) << part;
        EXPECT_TRUE(seen.insert(part).second) << "repeated suffix " << part;
    }

    ToolMgr& tools = ToolMgr::Instance();
    const int steps = static_cast<int>(RefUnits::cacheMap.Count());
    // A unit step u takes row u - 1 while u is below the number of rows: 1.5 × 1000^u prints as 1.5 and that
    // row (an exact power of 1000 may divide down to 999.99... and print one step lower).
    for (int u = 1; u < steps && std::isfinite(1.5 * std::pow(1000.0, u)); ++u)
        EXPECT_EQ(tools.ACNum(1.5 * std::pow(1000.0, u), false, 3),
                  "1.5" + RefUnits::cacheMap.Find(u - 1)->get()->Part)
            << "step " << u;
    // Far beyond anything a world pays (its largest piece is worth a few million): up to the largest double.
    EXPECT_EQ(tools.ACNum(2.5e60, false, 3), "2.5" + RefUnits::cacheMap.Find(19)->get()->Part);
    const std::string largest = tools.ACNum(DBL_MAX, false, 3);
    EXPECT_EQ(largest, "179.8" + tools.GetUnit(102));
    EXPECT_FALSE(tools.GetUnit(102).empty());
}

// Unlocking a floor adds its gain to every piece but also lengthens the income estimate's cycle by ten
// seconds, so a floor whose gain is too small next to the line before it would lower the income.
TEST_F(ShippedTablesTest, BuyingAFloorRaisesTheIncomeEvenWithEverythingBeforeItAtTheTop) {
    LoadTables();
    StartEconomy();
    for (const auto& world : RefWorld::cacheMap) {
        const int id = world.first;
        if (id != WorldMgr::Instance().CurWorldID()) {
            WorldMgr::Instance().GetWorldInfo(id)->SetState(UnlockState::Unlock);
            Send::SendMsg(ChangeWorldMsg{static_cast<int32_t>(id)});
        }
        FactoryInfo& factory = *WorldMgr::Instance().GetCurWorldInfo()->factoryInfo;
        CurrencyMgr::Instance().SetGold(1e300);
        factory.UnlockStart();
        auto maxStart = [&] {
            while (!factory.CheckStartMax())
                factory.UpgradeStart();
        };
        // World 1's first floor is bought in the first-run guide, with the start machine at level 1.
        if (id != 1) maxStart();
        for (const auto& floor : factory.InfoList()) {
            const double before = WorldMgr::Instance().SecondIncome();
            ASSERT_EQ(factory.GetNextFloor(), floor.get());
            floor->Unlock();
            EXPECT_GT(WorldMgr::Instance().SecondIncome(), before)
                << "world " << id << ", floor row " << floor->refFloor().Index;
            maxStart();
            while (!floor->CheckMax())
                floor->Upgrade();
        }
    }
}

}  // namespace
}  // namespace fry::test
