// Tests of the upgrade cards: the value and price formulas at their worked levels, the saved level, buying
// with and without gold, the cap, and the manager's per-world lists and lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/MsgRecorder.h"
#include "../EconomyTestBase.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/upgrades/UpgradeInfo.h"
#include "economy/upgrades/UpgradeMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/refdata/RefUpgrade.h"
#include "framework/refdata/RefWorld.h"
#include "platform/core/LogCapture.h"
#include "platform/prefs/PrefStore.h"

namespace fry {
namespace {

// Checks single UpgradeInfo cards built straight from a table row, then UpgradeMgr, which makes a
// card for every world and row and answers for the current world. A card starts from the level
// stored under its key, so tests that need a stored level write it before the card is made or Init
// is called. SetUp loads the tables only; tests of the lists call Init themselves. Payment goes
// through the gold balance in CurrencyMgr, which the tests set first.
class UpgradeCardTest : public test::EconomyTestBase {
protected:
    UpgradeCardTest() : EconomyTestBase(FRYLINE_TEST_DATA "/upgrades") {}

    void SetUp() override {
        engine.Clock().SetFixed(1'766'000'000'000);
        LoadRefTables<RefWorld, RefUpgrade>();
        // A fatal failure in SetUp keeps the test body from running. That matters because Row
        // dereferences its lookup unchecked and would fail on a missing row.
        ASSERT_EQ(RefUpgrade::cacheMap.Count(), 5u);
    }
    // The index is the row's own number, 1 to 5, not a position counted from 0.
    static std::shared_ptr<const RefUpgrade> Row(int index) { return *RefUpgrade::cacheMap.Find(index); }
};

// The cost is the price of leaving this level for the next one.
struct FormulaCase {
    int row;  // 1 worker hire, 2 worker speed, 3 worker capacity
    int level;
    float value;
    double cost;
};

TEST_F(UpgradeCardTest, ValueAndPriceFollowTheLevel) {
    // Worked rows: a hire is free at level 0 and then costs ten times more per level, 5000 at
    // level 1 and 5,000,000 at level 4. Speed at level 4 is 1 + 0.05·4 = 1.2 and costs 255·4 + 180
    // + 2.5·4·5 = 1250. Capacity at level 3 is 2 + 3 = 5 and costs 1130·3 + 200 = 3590.
    const FormulaCase cases[] = {
        {1, 0, 0.f, 0.0},   {1, 1, 1.f, 5000.0},  {1, 2, 2.f, 50000.0}, {1, 4, 4.f, 5'000'000.0},
        {2, 0, 1.f, 180.0}, {2, 1, 1.05f, 440.0}, {2, 4, 1.2f, 1250.0}, {2, 10, 1.5f, 3005.0},
        {3, 0, 2.f, 200.0}, {3, 1, 3.f, 1330.0},  {3, 3, 5.f, 3590.0},
    };
    for (const FormulaCase& c : cases) {
        // This temporary card only supplies the key. The card under test has to be made after
        // SetInt, so that it starts from the stored level.
        const std::string key = UpgradeInfo(1, Row(c.row)).GetKey(UpgradeInfo::LEVEL);
        engine.Prefs().SetInt(key, c.level);
        const UpgradeInfo card(1, Row(c.row));
        EXPECT_EQ(card.Level(), c.level) << key;
        EXPECT_FLOAT_EQ(card.GetValue(), c.value) << key << " level " << c.level;
        EXPECT_DOUBLE_EQ(card.GetCost(), c.cost) << key << " level " << c.level;
    }
}

TEST_F(UpgradeCardTest, TheKeyNamesWorldCarrierAndEffect) {
    EXPECT_EQ(UpgradeInfo(1, Row(1)).GetKey(UpgradeInfo::LEVEL), "Upgrade_1_Worker_Hire_LEVEL");
    EXPECT_EQ(UpgradeInfo(2, Row(5)).GetKey(UpgradeInfo::LEVEL), "Upgrade_2_Waiter_Capacity_LEVEL");
}

TEST_F(UpgradeCardTest, BuyingPaysTheOldLevelsPriceAndSavesTheNewLevel) {
    CurrencyMgr::Instance().SetGold(1000.0);
    UpgradeInfo speed(1, Row(2));
    speed.SetLevel(1);
    // Recording starts after the gold is set, so only changes made by the purchases are counted.
    test::MsgRecorder bus{SendType::GoldChange};
    ASSERT_TRUE(speed.CheckCanUpgrade());
    // The price must be taken before the level rises: 255 + 180 + 5 = 440 leaves 1000 - 440 = 560.
    // At level 2 it would be 705 and leave 295.
    speed.Upgrade(false);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 560.0);
    EXPECT_EQ(speed.Level(), 2);
    EXPECT_EQ(engine.Prefs().GetInt("Upgrade_1_Worker_Speed_LEVEL", -1), 2);
    EXPECT_EQ(bus.Count(SendType::GoldChange), 1);

    // The advertisement's free upgrade costs nothing.
    speed.Upgrade(true);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 560.0);
    EXPECT_EQ(speed.Level(), 3);
    EXPECT_EQ(bus.Count(SendType::GoldChange), 1);
    // 255·3 + 180 + 2.5·3·4 = 975 is more than is left.
    EXPECT_FALSE(speed.CheckCanUpgrade());
}

TEST_F(UpgradeCardTest, ANewHireCardIsFreeEvenWithNoGold) {
    CurrencyMgr::Instance().SetGold(0.0);
    UpgradeInfo hire(1, Row(1));
    // At level 0 the price is 0, which a balance of 0 meets. After the purchase the price is 5000,
    // so the same check refuses.
    EXPECT_TRUE(hire.CheckCanUpgrade());
    hire.Upgrade(false);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 0.0);
    EXPECT_EQ(hire.Level(), 1);
    EXPECT_FALSE(hire.CheckCanUpgrade());
}

TEST_F(UpgradeCardTest, OnlyCheckMaxStopsACardAtItsTopLevel) {
    CurrencyMgr::Instance().SetGold(1e9);
    UpgradeInfo capacity(1, Row(3));  // MaxLv 8
    capacity.SetLevel(4);
    EXPECT_FLOAT_EQ(capacity.GetPercent(), 0.5f);
    EXPECT_FALSE(capacity.CheckMax());
    capacity.SetLevel(8);
    EXPECT_TRUE(capacity.CheckMax());
    // CheckCanUpgrade does not look at the cap, so a caller must ask CheckMax as well before it
    // upgrades.
    EXPECT_TRUE(capacity.CheckCanUpgrade());
    EXPECT_FLOAT_EQ(capacity.GetPercent(), 1.f);
}

TEST_F(UpgradeCardTest, InitGivesEveryWorldEveryCardAndWritesNothing) {
    UpgradeMgr::Instance().Init();
    const auto& dic = UpgradeMgr::Instance().InfoDic();
    ASSERT_EQ(dic.Count(), 2u);
    for (const auto& [world, cards] : dic) {
        ASSERT_EQ(cards.size(), 5u);
        for (size_t i = 0; i < cards.size(); ++i) {
            EXPECT_EQ(cards[i]->worldIndex, world);
            EXPECT_EQ(cards[i]->refUpgrade().Index, static_cast<int>(i) + 1);
        }
    }
    // Init only reads; a card that was never bought leaves no key in the save.
    EXPECT_TRUE(engine.Prefs().Keys().empty());
}

TEST_F(UpgradeCardTest, TheListsAreTheCurrentWorldsCardsOfOneCarrierKind) {
    // Stored for world 2 alone and before Init: world 1's speed must stay at 1, while world 2's
    // becomes 1 + 0.05·4 = 1.2.
    engine.Prefs().SetInt("Upgrade_2_Worker_Speed_LEVEL", 4);
    UpgradeMgr::Instance().Init();
    std::vector<int> workerRows;
    for (UpgradeInfo* card : UpgradeMgr::Instance().GetInfoList(UsingType::Worker))
        workerRows.push_back(card->refUpgrade().Index);
    EXPECT_EQ(workerRows, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(UpgradeMgr::Instance().GetInfoList(UsingType::Waiter).size(), 2u);
    EXPECT_FLOAT_EQ(UpgradeMgr::Instance().GetValue(UsingType::Worker, UpgradeType::Speed), 1.f);

    // The lists are chosen by the current world at each call, so no second Init is needed.
    WorldMgr::Instance().SetCurWorldID(2);
    const auto world2 = UpgradeMgr::Instance().GetInfoList(UsingType::Worker);
    ASSERT_EQ(world2.size(), 3u);
    EXPECT_EQ(world2[1]->worldIndex, 2);
    EXPECT_FLOAT_EQ(UpgradeMgr::Instance().GetValue(UsingType::Worker, UpgradeType::Speed), 1.2f);
    EXPECT_FLOAT_EQ(UpgradeMgr::Instance().GetValue(UsingType::Waiter, UpgradeType::Capacity), 2.f);
}

TEST_F(UpgradeCardTest, AMissingCardIsLoggedAndWorthNothing) {
    UpgradeMgr::Instance().Init();
    LogCapture cap;
    // The result 0 marks a missing card; a worker speed card at level 0 is already worth 1.
    EXPECT_FLOAT_EQ(UpgradeMgr::Instance().GetValue(UsingType::Waiter, UpgradeType::Speed), 0.f);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Not found upgrade: Waiter_Speed"));
}

TEST_F(UpgradeCardTest, InitLoadsTheCardTableWhenTheStartUpDidNot) {
    // SetUp has filled the table, so it is emptied here to make Init load it again.
    RefUpgrade::cacheMap.Clear();
    LogCapture cap;
    UpgradeMgr::Instance().Init();
    EXPECT_TRUE(cap.Contains(LogLevel::Info, "LoadTable:<upgrade> start ..."));
    EXPECT_EQ(UpgradeMgr::Instance().GetInfoList(UsingType::Worker).size(), 3u);
}

}  // namespace
}  // namespace fry
