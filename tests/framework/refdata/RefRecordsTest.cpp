// Tests of the record classes read from parsed tables: columns, row ordinals, dropped rows, keys and
// look-ups.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/ISingleton.h"
#include "framework/refdata/D2TableMgr.h"
#include "framework/refdata/RefBoost.h"
#include "framework/refdata/RefFloor.h"
#include "framework/refdata/RefLanguage.h"
#include "framework/refdata/RefMission.h"
#include "framework/refdata/RefShop.h"
#include "framework/refdata/RefSign.h"
#include "framework/refdata/RefTask.h"
#include "framework/refdata/RefUnits.h"
#include "framework/refdata/RefUpgrade.h"
#include "framework/refdata/RefWorld.h"
#include "platform/core/LogCapture.h"

namespace fry {
namespace {

// Parses the text and fills the map in one step, the way the tables of the game are read: title in
// row 1, column names in row 2, records from row 3. The table name comes from the record type and
// is the one that appears in the row messages.
template <class K, class V>
void Load(RefMap<K, V>& cacheMap, const std::string& text) {
    D2TableMgr::LoadByTable<K, V>(cacheMap, D2TableMgr::LoadTableByText(RefTableName<V>(), text, 2, 3));
}

// Collects the keys in the map's own order, so comparing the result checks the order of the
// records as well as their presence.
template <class K, class V>
std::vector<K> Keys(const RefMap<K, V>& cacheMap) {
    std::vector<K> keys;
    for (const auto& entry : cacheMap)
        keys.push_back(entry.first);
    return keys;
}

// The maps are static members of the record classes and shared by all tests in the process. A
// table used by a new test here needs its line in this list, or its records stay for the tests
// that follow.
void ClearAllTables() {
    RefWorld::cacheMap.Clear();
    RefFloor::cacheMap.Clear();
    RefMission::cacheMap.Clear();
    RefUpgrade::cacheMap.Clear();
    RefBoost::cacheMap.Clear();
    RefUnits::cacheMap.Clear();
    RefLanguage::cacheMap.Clear();
    RefShop::cacheMap.Clear();
    RefSign::cacheMap.Clear();
    RefTask::cacheMap.Clear();
}

class RefRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { ClearAllTables(); }
    void TearDown() override {
        ClearAllTables();
        ISingleton::DestroyAllForTests();
    }
};

// Holds the title and the column names, so the first record appended to it is row 3.
const char* const kFloorHead = "floors\nIndex\tWorldIndex\tMachiningType\tBaseGain\tGainMul\tBasePrice\n";

TEST_F(RefRecordsTest, FloorRowsReadEveryColumnAndRowsThatFailAreDroppedWithTheirOrdinal) {
    LogCapture cap;
    // The blank line and the single cell "onlyone" are left out by the parser and get no ordinal.
    // The floors 1 to 5 are therefore rows 3 to 7. Floor 2 fails on "fry" as row 4 and floor 4 on
    // "abc" as row 6, which are the two numbers in the messages below.
    Load(RefFloor::cacheMap, std::string(kFloorHead) +
                                 "1\t1\tCut\t1.5\t1.07\t10\n"
                                 " \n"
                                 "onlyone\n"
                                 "2\t1\tfry\t3\t1.07\t100\n"
                                 "3\t2\tFry\t 1,250.5 \t1.1\t2e3\n"
                                 "4\t1\tTomato\tabc\t1\t1\n"
                                 "5\t1\t3\t-1\t+1\t1E-2\n");
    EXPECT_EQ(Keys(RefFloor::cacheMap), (std::vector<int32_t>{1, 3, 5}));
    const RefFloor& third = **RefFloor::cacheMap.Find(3);
    EXPECT_EQ(third.WorldIndex, 2);
    EXPECT_EQ(third.MachiningType, MachiningType::Fry);
    // The cell is " 1,250.5 ": the blanks around it and the thousands comma are both accepted.
    EXPECT_DOUBLE_EQ(third.BaseGain, 1250.5);
    EXPECT_DOUBLE_EQ(third.GainMul, 1.1);
    EXPECT_DOUBLE_EQ(third.BasePrice, 2000.0);
    // Ordinals count the rows the parser kept (3, 4, 5, ...), not the lines of the file.
    EXPECT_EQ(third.line, 5);
    const RefFloor& fifth = **RefFloor::cacheMap.Find(5);
    // The cell holds "3", so a number is taken where the exact name is otherwise required.
    EXPECT_EQ(fifth.MachiningType, MachiningType::Tomato);
    EXPECT_DOUBLE_EQ(fifth.BaseGain, -1.0);
    EXPECT_DOUBLE_EQ(fifth.BasePrice, 0.01);
    EXPECT_EQ(fifth.line, 7);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "floor表第4行解析错误 字段填写错误或是枚举不存在或是存在空行"));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "floor表第6行解析错误 字段填写错误或是枚举不存在或是存在空行"));
    EXPECT_TRUE(cap.ContainsSubstring("\"fry\" is not a member of MachiningType"));
    EXPECT_TRUE(cap.ContainsSubstring("\"abc\" is not a number"));
    EXPECT_TRUE(cap.Contains(LogLevel::Info, "LoadTable:<floor> end !!! cnt:3"));
    // The shared row is emptied once a table is done, so a getter called later cannot read a
    // leftover record.
    EXPECT_TRUE(RefBase::lineValue.empty());
}

TEST_F(RefRecordsTest, TheFailureIsLoggedBeforeTheRowMessage) {
    LogCapture cap;
    Load(RefFloor::cacheMap, std::string(kFloorHead) + "1\t1\tCUT\t1\t1\t1\n");
    // This stops the test before the two indexed reads below if fewer lines were logged.
    ASSERT_GE(cap.Lines().size(), 2u);
    // The first line names the faulty cell and the second only the row, so the cause always stands
    // directly above the row it belongs to.
    EXPECT_NE(cap.Lines()[0].text.find("\"CUT\""), std::string::npos);
    EXPECT_EQ(cap.Lines()[1].text, "floor表第3行解析错误 字段填写错误或是枚举不存在或是存在空行");
}

TEST_F(RefRecordsTest, AMissingOrEmptyDoubleColumnDropsTheRow) {
    LogCapture cap;
    // Two ways to fail: this table has no BasePrice column at all, while the next one has GainMul
    // with an empty cell. The double columns turn either into a lost record, whereas GetInt and
    // GetFloat would go on with zero.
    Load(RefFloor::cacheMap,
         "floors\nIndex\tWorldIndex\tMachiningType\tBaseGain\tGainMul\n1\t1\tCut\t1\t1\n");
    Load(RefFloor::cacheMap, std::string(kFloorHead) + "2\t1\tCut\t1\t\t1\n");
    EXPECT_EQ(RefFloor::cacheMap.Count(), 0u);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "表\"RefFloor\"：第3行第BasePrice列数据填写错误: "));
    EXPECT_TRUE(cap.ContainsSubstring("column \"GainMul\": \"\" is not a number"));
}

TEST_F(RefRecordsTest, KeysThatDifferOnlyByBlanksAreOneRecordAndTheLaterRowWinsInTheFirstPlace) {
    LogCapture cap;
    // The keys "5" and " 5 " both convert to 5. The later row replaces the record but keeps its
    // place, so the order stays 5, 6 while name and ordinal come from the third record, row 5.
    Load(RefWorld::cacheMap,
         "worlds\nIndex\tName\tIcon\tDesc\n5\tfirst\ti\td\n6\tsix\ti\td\n 5 \tsecond\ti\td\n");
    EXPECT_EQ(Keys(RefWorld::cacheMap), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ((*RefWorld::cacheMap.Find(5))->Name, "second");
    EXPECT_EQ((*RefWorld::cacheMap.Find(5))->line, 5);
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
}

TEST_F(RefRecordsTest, ShortRowsReadZeroAndEmptyTextsWithoutMessages) {
    LogCapture cap;
    // The row has two cells for five columns. The missing ones count as empty cells and not as
    // missing columns, which is why they give zero or empty text with no error. The lower case
    // name is accepted, as this enum is read in any case.
    Load(RefBoost::cacheMap, "boosts\nIndex\tBoostType\tMultiple\tTime\tIconStr\n4\tboost_x5\n");
    const RefBoost& boost = **RefBoost::cacheMap.Find(4);
    EXPECT_EQ(boost.BoostType, BoostType::Boost_x5);
    EXPECT_EQ(boost.Multiple, 0.f);
    EXPECT_EQ(boost.Time, 0);
    EXPECT_EQ(boost.IconStr, "");
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
}

TEST_F(RefRecordsTest, MissionAndUpgradeEnumColumnsNeedTheExactNameOrNumber) {
    LogCapture cap;
    Load(RefMission::cacheMap,
         "missions\nIndex\tCurrencyType\tDesc\tTargetNum\tMissionType\tTargetLine\n"
         "101\tGold\tUnlock\t1\tUnlockLine\t1\n"
         "102\t1\tSell\t50\tSell\t0\n"
         "103\tgold\tx\t1\tSell\t0\n"
         "104\tGold\tx\t1\tsell\t0\n");
    // "Gold" and the number 1 are accepted. Mission 103 fails on "gold" in the currency column and
    // 104 on "sell" in the mission type, so each enum column is tried on its own; they are rows 5
    // and 6.
    EXPECT_EQ(Keys(RefMission::cacheMap), (std::vector<int32_t>{101, 102}));
    const RefMission& sell = **RefMission::cacheMap.Find(102);
    EXPECT_EQ(sell.CurrencyType, CurrencyType::Diamond);
    EXPECT_EQ(sell.Desc, "Sell");
    EXPECT_EQ(sell.TargetNum, 50);
    EXPECT_EQ(sell.MissionType, MissionType::Sell);
    EXPECT_TRUE(
        cap.Contains(LogLevel::Error, "mission表第5行解析错误 字段填写错误或是枚举不存在或是存在空行"));
    EXPECT_TRUE(
        cap.Contains(LogLevel::Error, "mission表第6行解析错误 字段填写错误或是枚举不存在或是存在空行"));

    Load(RefUpgrade::cacheMap,
         "cards\nIndex\tUsingType\tUpgradeType\tDesc\tIcon\tMaxLv\n"
         "1\tWaiter\tCapacity\tCarry more\ticon_cap\t10\n"
         "2\tWorker\tspeed\tx\tx\t1\n");
    // The second card is lost through "speed" alone, although its UsingType is a valid name.
    EXPECT_EQ(Keys(RefUpgrade::cacheMap), std::vector<int32_t>{1});
    const RefUpgrade& card = **RefUpgrade::cacheMap.Find(1);
    EXPECT_EQ(card.UsingType, UsingType::Waiter);
    EXPECT_EQ(card.UpgradeType, UpgradeType::Capacity);
    EXPECT_EQ(card.Icon, "icon_cap");
    EXPECT_EQ(card.MaxLv, 10);
}

TEST_F(RefRecordsTest, PeripheralTablesReadTheirEnumsInAnyCase) {
    // These records accept "gold", "ITEM" and "reliveTimes", spellings that would drop a row of
    // the mission, upgrade or floor tables. Moving a column from one kind of reader to the other
    // changes which tables load.
    Load(RefShop::cacheMap, "shop\nItemId\tUnLockType\tParam\tDesc\n7\tgold\t500\tHat\n");
    Load(RefSign::cacheMap, "sign\nDay\tRewardType\tRewardNum\n2\tITEM\t3\n");
    Load(RefTask::cacheMap, "task\nTaskId\tTaskType\tCondition\n9\treliveTimes\t4\n");
    Load(RefUnits::cacheMap, "units\nUnitsID\tPart\n1\tK\n");
    EXPECT_EQ((*RefShop::cacheMap.Find(7))->UnLockType, UnLockType::Gold);
    EXPECT_EQ((*RefShop::cacheMap.Find(7))->Param, 500);
    EXPECT_EQ((*RefSign::cacheMap.Find(2))->RewardType, RewardType::Item);
    EXPECT_EQ((*RefSign::cacheMap.Find(2))->RewardNum, 3);
    EXPECT_EQ((*RefTask::cacheMap.Find(9))->TaskType, TaskType::ReliveTimes);
    EXPECT_EQ((*RefTask::cacheMap.Find(9))->Condition, 4);
    EXPECT_EQ((*RefUnits::cacheMap.Find(1))->Part, "K");
}

TEST_F(RefRecordsTest, AStringKeyedTableWithoutItsKeyColumnDropsEveryRow) {
    LogCapture cap;
    // The first column is called "Name" here. Keys are found by the column name "Key" and not by
    // position, so the row has none and is dropped.
    Load(RefLanguage::cacheMap, "texts\nName\tCN\nhello\t你好\n");
    EXPECT_EQ(RefLanguage::cacheMap.Count(), 0u);
    EXPECT_TRUE(cap.ContainsSubstring("The key column \"Key\" of RefLanguage is missing"));
    EXPECT_TRUE(
        cap.Contains(LogLevel::Error, "language表第3行解析错误 字段填写错误或是枚举不存在或是存在空行"));
}

TEST_F(RefRecordsTest, AnIntegerKeyThatIsNoNumberIsZero) {
    // Integer keys are read as leniently as other integer cells: "first" becomes 0 and the record
    // is kept under that key. Several such rows would therefore share the key 0, and the last
    // would win.
    Load(RefUnits::cacheMap, "units\nUnitsID\tPart\nfirst\tK\n");
    EXPECT_EQ(Keys(RefUnits::cacheMap), std::vector<int32_t>{0});
}

TEST_F(RefRecordsTest, LoadingAgainReplacesRecordsKeyByKey) {
    Load(RefUnits::cacheMap, "units\nUnitsID\tPart\n1\tK\n2\tM\n");
    // A second load adds to the map and does not empty it. Record 2 stays although the new text
    // lacks it, record 1 is replaced in its old place, and 3 goes to the end even though it is
    // read before 1.
    Load(RefUnits::cacheMap, "units\nUnitsID\tPart\n3\tB\n1\tk\n");
    EXPECT_EQ(Keys(RefUnits::cacheMap), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ((*RefUnits::cacheMap.Find(1))->Part, "k");
}

TEST_F(RefRecordsTest, GetRefFindsARecordOrLogsItsMissWithTheId) {
    Load(RefWorld::cacheMap, "worlds\nIndex\tName\tIcon\tDesc\n1\tFry Town\ti\td\n");
    // The check guards the dereference below, since GetRef returns null for an id it does not
    // have.
    ASSERT_NE(RefWorld::GetRef(1), nullptr);
    EXPECT_EQ(RefWorld::GetRef(1)->Name, "Fry Town");
    // The lookups return different record types, so each is wrapped to answer just whether it
    // found nothing. The wrapping also delays the call until the loop has its own LogCapture in
    // place.
    struct Case {
        std::function<bool()> missing;
        std::string message;
    };
    // Only RefWorld has been loaded, and only with id 1, so all of these ids must miss. RefWorld
    // words its message differently from the other five.
    const std::vector<Case> cases = {
        {[] { return RefWorld::GetRef(12) == nullptr; }, "Error to get RefWorld:12"},
        {[] { return RefBoost::GetRef(3) == nullptr; }, "error RefBoost key:3"},
        {[] { return RefUnits::GetRef(-1) == nullptr; }, "error RefUnits key:-1"},
        {[] { return RefShop::GetRef(0) == nullptr; }, "error RefShop key:0"},
        {[] { return RefSign::GetRef(8) == nullptr; }, "error RefSign key:8"},
        {[] { return RefTask::GetRef(5) == nullptr; }, "error RefTask key:5"},
    };
    for (const Case& c : cases) {
        LogCapture cap;
        EXPECT_TRUE(c.missing()) << c.message;
        EXPECT_TRUE(cap.Contains(LogLevel::Error, c.message)) << c.message;
    }
}

}  // namespace
}  // namespace fry
