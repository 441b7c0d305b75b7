// Tests of a factory floor: its cost and gain formulas, buying it and upgrading it.
#include "economy/factory/FloorInfo.h"

#include <gtest/gtest.h>

#include "../worlds/EconomyTest.h"
#include "economy/factory/IFirstRunGuide.h"
#include "sdk/AnalyticsLog.h"

namespace fry {
namespace {

// Drives a factory's floors through their price formulas, a purchase and an upgrade, then reads
// each result back from the floor, the saved keys and the recorded messages. Floors form a chain:
// buying one puts the next up for sale, so tests either take a floor by position or let the
// factory pick the next one. The fixture starts the whole economy before each test, and tests that
// restart it fetch their floors again afterwards. The guide stub stands in for the first-run
// tutorial, so a test can set its step and whether it runs.
class FakeGuide : public IFirstRunGuide {
public:
    bool IsGuide() const override { return running; }
    int GuideNum() const override { return step; }
    bool running = true;
    int step = 1;
};

class FloorInfoTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        StartEconomy();
    }
    // Positions count from 0 while the saved keys count from 1, so Floor(1, 1) is the floor stored
    // under Floor_1_2.
    static FloorInfo& Floor(int world, int position) { return *Factory(world).InfoList()[position]; }
};

TEST_F(FloorInfoTest, UnlockCostsGrowTwentyOneTimesPerPosition) {
    // Each price is 21 times the one before: 240 × 21 = 5040 and 5040 × 21 = 105840. These whole
    // numbers fit a double exactly, so exact comparison works.
    const double costs[] = {240.0, 5040.0, 105840.0, 2222640.0};
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(Floor(1, m).GetUnlockCost(), costs[m]);
        EXPECT_EQ(Floor(2, m).GetUnlockCost(), costs[m]);
    }
}

struct LevelCase {
    int world;
    int position;
    int level;
    double upgradeCost;
    double gain;
    // Steps change after levels 10 and 15: levels 1 to 10 give 0, 11 to 15 give 1, and 16 to 20
    // give 2. The cases sit on both sides of each change.
    int step;
};

class FloorLevelTest : public FloorInfoTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(FloorLevelTest, UpgradeCostGainAndStepFollowTheLevel) {
    const LevelCase& c = GetParam();
    FloorInfo& floor = Floor(c.world, c.position);
    floor.SetLevel(c.level);
    EXPECT_DOUBLE_EQ(floor.GetUpgradeCost(), c.upgradeCost);
    // Besides its linear part, the gain grows by 5·L·(L−1)/2. At level 2 the first floor earns 10
    // + 5 + 5 = 20; at level 10 the last part is 225.
    EXPECT_DOUBLE_EQ(floor.GetGain(), c.gain);
    EXPECT_EQ(floor.GetStep(), c.step);
    EXPECT_EQ(floor.CheckMax(), c.level >= 20);
}

// Row 1: price 50, gain 10 + 5/level; row 3 (Fry, m = 2): 5000, 60 + 20/level; row 8 (Tomato, m = 3):
// 100000, 240 + 80/level. Cost = price + 10^m·14·(L−1) + ((Index·5) div 2)·L·(L−1).
INSTANTIATE_TEST_SUITE_P(
    Levels, FloorLevelTest,
    ::testing::Values(LevelCase{1, 0, 1, 50.0, 10.0, 0}, LevelCase{1, 0, 2, 68.0, 20.0, 0},
                      LevelCase{1, 0, 10, 50.0 + 126.0 + 180.0, 10.0 + 45.0 + 225.0, 0},
                      LevelCase{1, 2, 5, 5000.0 + 5600.0 + 140.0, 60.0 + 80.0 + 50.0, 0},
                      LevelCase{1, 2, 11, 5000.0 + 14000.0 + 770.0, 60.0 + 200.0 + 275.0, 1},
                      LevelCase{1, 2, 15, 5000.0 + 19600.0 + 1470.0, 60.0 + 280.0 + 525.0, 1},
                      LevelCase{2, 3, 16, 100000.0 + 210000.0 + 20.0 * 240.0, 240.0 + 1200.0 + 600.0, 2},
                      LevelCase{2, 3, 20, 100000.0 + 266000.0 + 20.0 * 380.0, 240.0 + 1520.0 + 950.0, 2}));

TEST_F(FloorInfoTest, BuyingAFloorOpensTheNextPaysAndAnnouncesInOrder) {
    FloorInfo& first = Floor(1, 0);
    // The starting gold equals the first floor's price of 240, so having exactly enough must count
    // as affordable.
    ASSERT_TRUE(Factory(1).CheckCanBuy());
    MsgRecorder rec;
    // NextGuide is listened for although none is expected: its absence from the list below proves
    // that buying without a guide does not send it.
    rec.Listen<SendType::GoldChange, SendType::RefreshIncome, SendType::NextGuide>();
    rec.Record<UnlockFloorMsg, AddMissionRateMsg>();
    std::vector<int> told;
    Factory(1).unlockAction = [&](int index) { told.push_back(index); };
    first.Unlock();

    EXPECT_EQ(first.CurState(), UnlockState::Unlock);
    EXPECT_EQ(Prefs().GetString("Floor_1_1_UNLOCK_STATE", ""), "Unlock");
    EXPECT_EQ(Floor(1, 1).CurState(), UnlockState::WaitUnlock);
    EXPECT_EQ(Prefs().GetString("Floor_1_2_UNLOCK_STATE", ""), "WaitUnlock");
    EXPECT_EQ(told, std::vector<int>{0});
    EXPECT_EQ(Currency().Gold(), 0.0);
    // UnlockFloor goes out before the payment is announced. The positions passed to At below rely
    // on this order.
    EXPECT_EQ(rec.Ids(), (std::vector<SendType>{SendType::UnlockFloor, SendType::GoldChange,
                                                SendType::AddMissionRate, SendType::RefreshIncome}));
    EXPECT_EQ(rec.At<UnlockFloorMsg>(0)->floorIndex, 0);
    // The mission message names the floor by its number, 1, where UnlockFloor carried its
    // position, 0.
    EXPECT_EQ(rec.At<AddMissionRateMsg>(2)->type, MissionType::UnlockLine);
    EXPECT_EQ(rec.At<AddMissionRateMsg>(2)->value, 1);
    const auto& events = AnalyticsLog::Instance().Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["name"], "Unlock_Floor");
    EXPECT_EQ(events.back()["params"].dump(), R"(["1","1"])");
}

TEST_F(FloorInfoTest, BuyingAFloorMovesTheGuideOnOnlyAtItsSecondStep) {
    FakeGuide guide;
    WorldMgr::Instance().SetGuide(&guide);
    MsgRecorder rec;
    rec.Listen<SendType::RefreshIncome, SendType::NextGuide>();
    Currency().SetGold(1e9);
    // Step values count from 0, so 1 is the second step. The first two purchases each miss one
    // condition: the wrong step, then a guide that is not running.
    guide.step = 0;
    Factory(1).GetNextFloor()->Unlock();
    guide.step = 1;
    guide.running = false;
    Factory(1).GetNextFloor()->Unlock();
    EXPECT_EQ(rec.Count(SendType::NextGuide), 0);
    guide.running = true;
    Factory(1).GetNextFloor()->Unlock();
    EXPECT_EQ(rec.Ids().back(), SendType::NextGuide);
    EXPECT_EQ(rec.Count(SendType::NextGuide), 1);
    // The manager was given the address of a local object, so it must let go of it before the
    // guide goes out of scope.
    WorldMgr::Instance().SetGuide(nullptr);
}

TEST_F(FloorInfoTest, UpgradingPaysTheOldLevelThenAnnouncesInOrder) {
    FloorInfo& floor = Floor(1, 0);
    Currency().SetGold(1000);
    floor.Unlock();
    std::vector<bool> refreshed;
    floor.refreshAction = [&](bool value) { refreshed.push_back(value); };
    ASSERT_TRUE(floor.CheckCanUpgrade());
    MsgRecorder rec;
    rec.Listen<SendType::GoldChange, SendType::RefreshIncome>();
    rec.Record<AddMissionRateMsg, ShowRateMsg>();
    floor.Upgrade();
    // Buying the floor took 240 of the 1000 gold. The upgrade then charges the price of level 1,
    // which is 50, and not the 68 of the level it reaches.
    EXPECT_EQ(Currency().Gold(), 760.0 - 50.0);
    EXPECT_EQ(floor.Level(), 2);
    EXPECT_EQ(Prefs().GetInt("Floor_1_1_LEVEL", 0), 2);
    EXPECT_EQ(refreshed, std::vector<bool>{false});
    EXPECT_EQ(rec.Ids(), (std::vector<SendType>{SendType::GoldChange, SendType::RefreshIncome,
                                                SendType::AddMissionRate, SendType::ShowRate}));
    EXPECT_EQ(rec.At<AddMissionRateMsg>(2)->type, MissionType::UpgradeLine);
    EXPECT_EQ(rec.At<AddMissionRateMsg>(2)->value, 1);
    // ShowRate counts floors from 1, unlike UnlockFloor, which sends the position from 0.
    EXPECT_EQ(rec.At<ShowRateMsg>(3)->floorIndex, 1);
    EXPECT_EQ(rec.At<ShowRateMsg>(3)->level, 2);
    // The next level costs 68.
    Currency().SetGold(67);
    EXPECT_FALSE(floor.CheckCanUpgrade());
    Restart();
    EXPECT_EQ(Floor(1, 0).Level(), 2);
    EXPECT_EQ(Floor(1, 0).CurState(), UnlockState::Unlock);
}

TEST_F(FloorInfoTest, ADamagedStateIsReadAsTheFirstRunStateAndKeptUntilTheFloorChanges) {
    Prefs().SetString("Floor_1_1_UNLOCK_STATE", "Bought");
    Prefs().SetString("Floor_1_2_UNLOCK_STATE", "");
    Restart();
    // The fallback depends on the position: the first floor becomes purchasable, so the chain can
    // still start, while later floors stay locked.
    EXPECT_EQ(Floor(1, 0).CurState(), UnlockState::WaitUnlock);
    EXPECT_EQ(Floor(1, 1).CurState(), UnlockState::Lock);
    // Reading does not repair the key; the bad text stays until the purchase below writes a new
    // state.
    EXPECT_EQ(Prefs().GetString("Floor_1_1_UNLOCK_STATE", ""), "Bought");
    Floor(1, 0).Unlock();
    EXPECT_EQ(Prefs().GetString("Floor_1_1_UNLOCK_STATE", ""), "Unlock");
}

}  // namespace
}  // namespace fry
