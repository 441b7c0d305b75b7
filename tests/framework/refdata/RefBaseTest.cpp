// Tests of the typed column readers of reference records: defaults, conversions and their messages.
#include "framework/refdata/RefBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/refdata/RefEnums.h"
#include "platform/core/LogCapture.h"

namespace fry {
namespace {

// It adds nothing to RefBase, so the tests see the base behaviour alone. Its class name is what
// appears as the table name in the column messages.
class RefProbe : public RefBase {};

// A probe record reading row 7 of its table.
class RefBaseTest : public ::testing::Test {
protected:
    // LoadByLine puts the row into the static RefBase::lineValue, which the getters then read. A
    // second call replaces the first row, so the loops below can reuse one probe.
    void Row(D2Row row) { probe.LoadByLine(row, 7); }
    // lineValue is static and outlives the probe, so it is emptied here to keep a row from
    // reaching the next test.
    void TearDown() override { RefBase::lineValue.clear(); }
    RefProbe probe;
};

TEST_F(RefBaseTest, LoadByLineKeepsTheRowAndItsOrdinal) {
    Row({{"A", "1"}});
    EXPECT_EQ(probe.line, 7);
    EXPECT_EQ(RefBase::lineValue, (D2Row{{"A", "1"}}));
    EXPECT_EQ(probe.GetFirstKeyName(), "refbase");
}

TEST_F(RefBaseTest, AMissingColumnLogsTheColumnErrorAndGivesTheDefault) {
    Row({{"Other", "1"}});
    // The message ends with the text of the faulty cell. A missing column has none, so nothing
    // follows the colon and the space.
    const std::string message = "表\"RefProbe\"：第7行第Count列数据填写错误: ";
    {
        LogCapture cap;
        EXPECT_EQ(probe.GetInt("Count"), 0);
        EXPECT_TRUE(cap.Contains(LogLevel::Error, message));
    }
    {
        LogCapture cap;
        EXPECT_EQ(probe.GetFloat("Count"), 0.f);
        EXPECT_TRUE(cap.Contains(LogLevel::Error, message));
    }
    {
        LogCapture cap;
        EXPECT_FALSE(probe.GetBool("Count"));
        EXPECT_TRUE(cap.Contains(LogLevel::Error, message));
    }
    {
        LogCapture cap;
        EXPECT_EQ(probe.GetString("Count"), "");
        EXPECT_TRUE(cap.Contains(LogLevel::Error, message));
    }
    {
        // An enum getter reports a missing column twice: first the common column error, then the
        // enum message. The cell's text would stand between "不存在" and "这个值", and here it is empty.
        // The result is still usable, being the member with value zero.
        LogCapture cap;
        EXPECT_EQ(probe.GetEnum<BoostType>("Count"), BoostType::Boost_x2);
        ASSERT_EQ(cap.Lines().size(), 2u);
        EXPECT_EQ(cap.Lines()[0].text, message);
        EXPECT_EQ(cap.Lines()[1].text, "字段名Count:填写错误 BoostType枚举不存在这个值, 将返回一个默认值");
    }
}

TEST_F(RefBaseTest, NumberCellsConvertOrQuietlyGiveZero) {
    struct Case {
        std::string cell;
        int32_t asInt;
        float asFloat;
    };
    // GetInt accepts only a plain whole number that fits 32 bits, while GetFloat also takes
    // fractions, exponents and thousands commas. So "1,500" gives 0 and 1500, and 2147483648, one
    // above the largest int32_t, gives 0 as an integer but converts as a float. Text after the
    // digits, as in "12abc", spoils the whole cell for both.
    const std::vector<Case> cases = {
        {"", 0, 0.f},
        {"42", 42, 42.f},
        {"-7", -7, -7.f},
        {"+3", 3, 3.f},
        {"2.5", 0, 2.5f},
        {"1,500", 0, 1500.f},
        {"1e3", 0, 1000.f},
        {"abc", 0, 0.f},
        {"12abc", 0, 0.f},
        {"2147483647", 2147483647, 2147483647.f},
        {"2147483648", 0, 2147483648.f},
        {"-2147483648", INT32_MIN, -2147483648.f},
        {".5", 0, 0.5f},
    };
    for (const Case& c : cases) {
        Row({{"V", c.cell}});
        LogCapture cap;
        EXPECT_EQ(probe.GetInt("V"), c.asInt) << '"' << c.cell << '"';
        EXPECT_FLOAT_EQ(probe.GetFloat("V"), c.asFloat) << '"' << c.cell << '"';
        // No line at all may be logged, so a bad number in a table shows up only as a zero.
        EXPECT_EQ(cap.Lines().size(), 0u) << '"' << c.cell << '"';
    }
}

TEST_F(RefBaseTest, BoolCellsAreTrueOrFalseInAnyCaseAndAnythingElseIsLogged) {
    struct Case {
        std::string cell;
        bool value;
        bool logged;
    };
    // An empty cell is a quiet false. A "1" is not read as true: it gives false and is logged,
    // unlike number cells, which fail without a message.
    for (const Case& c : std::vector<Case>{{"true", true, false},
                                           {"TRUE", true, false},
                                           {"False", false, false},
                                           {"", false, false},
                                           {"1", false, true},
                                           {"yes", false, true}}) {
        Row({{"Flag", c.cell}});
        LogCapture cap;
        EXPECT_EQ(probe.GetBool("Flag"), c.value) << c.cell;
        EXPECT_EQ(cap.Contains(LogLevel::Error, "表\"RefProbe\"：第7行第Flag列数据填写错误: " + c.cell),
                  c.logged)
            << c.cell;
    }
}

TEST_F(RefBaseTest, EnumCellsTakeNamesInAnyCaseOrNumbersAndUnknownNamesGiveTheZeroValue) {
    struct Case {
        std::string cell;
        BoostType value;
        bool logged;
    };
    // "8" is taken as the numeric value of Boost_x1000, but "99" belongs to no member and is
    // refused like an unknown name. An empty cell gives the zero value without the message.
    for (const Case& c : std::vector<Case>{{"Boost_x4", BoostType::Boost_x4, false},
                                           {"boost_X10", BoostType::Boost_x10, false},
                                           {"8", BoostType::Boost_x1000, false},
                                           {"", BoostType::Boost_x2, false},
                                           {"Boost_x3", BoostType::Boost_x2, true},
                                           {"99", BoostType::Boost_x2, true}}) {
        Row({{"Kind", c.cell}});
        LogCapture cap;
        EXPECT_EQ(probe.GetEnum<BoostType>("Kind"), c.value) << c.cell;
        EXPECT_EQ(cap.Contains(LogLevel::Error, "字段名Kind:填写错误 BoostType枚举不存在" + c.cell +
                                                    "这个值, 将返回一个默认值"),
                  c.logged)
            << c.cell;
    }
}

TEST_F(RefBaseTest, ListsSplitTheCellAtSemicolonsAndLeaveOutPartsThatDoNotConvert) {
    // The parts are trimmed, so " 3" converts. The part "x" is left out and its neighbours move
    // together, so a position in the list need not match a position in the cell.
    Row({{"Ids", "1;2; 3;x;4"}, {"Kinds", "cut;Fry"}});
    LogCapture cap;
    EXPECT_EQ(probe.GetList<int32_t>("Ids"), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "ParseValue type:int, value:x, failed: cannot be read as int"));
    // One bad part gives two messages: the parser's own, then the column error, which names just
    // the part "x" and not the whole cell.
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "表\"RefProbe\"：第7行第Ids列数据填写错误: x"));
    EXPECT_EQ(probe.GetList<MachiningType>("Kinds"),
              (std::vector<MachiningType>{MachiningType::Cut, MachiningType::Fry}));
    EXPECT_TRUE(probe.GetList<int32_t>("Missing").empty());
}

TEST_F(RefBaseTest, ListsOfAGivenTextReportAnEmptyTextAndFailingParts) {
    LogCapture cap;
    // This overload takes the text itself and a separator instead of a column name, so it needs no
    // row to be loaded first.
    EXPECT_EQ(probe.GetList<std::string>("a| b |c", '|'), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(probe.GetList<float>("", ',').empty());
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "原字符串：为空"));
    // Here the failure message quotes the whole text "true,no", whereas the column form quotes the
    // failing part. The parts that did convert are still returned.
    EXPECT_EQ(probe.GetList<bool>("true,no", ','), std::vector<bool>{true});
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "字符串转换失败,原字符串为true,no"));
}

TEST_F(RefBaseTest, ParseValueGivesEmptyValuesForEmptyTextAndNothingForBadText) {
    LogCapture cap;
    // Empty text counts as a value, the empty or zero one of its type. Only text that cannot be
    // converted gives nullopt, so a caller can tell the two apart.
    EXPECT_EQ(RefBase::ParseValue<std::string>(""), std::string());
    EXPECT_EQ(RefBase::ParseValue<int32_t>(""), 0);
    EXPECT_EQ(RefBase::ParseValue<float>(" 0 "), 0.f);
    // Nine thousand million is beyond 32 bits, so this fails if the 64-bit reader ever goes
    // through int32_t.
    EXPECT_EQ(RefBase::ParseValue<int64_t>("9000000000"), 9000000000LL);
    EXPECT_EQ(RefBase::ParseValue<TaskType>(" bestscore "), TaskType::BestScore);
    EXPECT_EQ(cap.Lines().size(), 0u);
    EXPECT_EQ(RefBase::ParseValue<int32_t>("1.5"), std::nullopt);
    EXPECT_TRUE(
        cap.Contains(LogLevel::Error, "ParseValue type:int, value:1.5, failed: cannot be read as int"));
}

}  // namespace
}  // namespace fry
