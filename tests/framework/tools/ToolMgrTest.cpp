// Tests of the toolbox: money texts, count-down texts, colours, random picks, curves, geometry, delays.
#include "framework/tools/ToolMgr.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "framework/refdata/RefUnits.h"
#include "framework/tools/ColorMgr.h"
#include "framework/tools/IUnitSource.h"
#include "framework/tools/NumberFormat.h"
#include "platform/core/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/routine/Routines.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"

namespace fry {
namespace {

// A units table of four rows: steps 1 to 3 take K, M, B; step 4 and above have no row to use.
class FixtureUnits : public IUnitSource {
public:
    explicit FixtureUnits(std::map<int, std::string> rows) : m_rows(std::move(rows)) {}
    // Counts rows and not the highest id: the ids 0, 2, 3 and 4 give 4. This count limits the
    // steps that can have a suffix.
    int UnitRowCount() const override { return static_cast<int>(m_rows.size()); }
    // Null means that the row is missing. Otherwise the pointer leads into m_rows, which is not
    // changed after construction, so it holds as long as this object lives.
    const std::string* UnitPart(int unitsId) const override {
        auto it = m_rows.find(unitsId);
        return it == m_rows.end() ? nullptr : &it->second;
    }

private:
    std::map<int, std::string> m_rows;
};

class ToolMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ToolMgr is given the addresses of fixture members, so they must outlive its use of them.
        tools().SetUnitSource(&m_units);
        tools().SetRandom(&m_random);
    }
    // Runs while m_units and m_random still exist, so the ToolMgr that was given their addresses
    // goes first.
    void TearDown() override { ISingleton::DestroyAllForTests(); }
    // Fetches the instance on each call, because the one from an earlier test has been destroyed.
    static ToolMgr& tools() { return ToolMgr::Instance(); }

    FixtureUnits m_units{{{0, "K"}, {1, "M"}, {2, "B"}, {3, "T"}}};
    // The seed is fixed, so that the random tests do not vary from run to run.
    Random m_random{42};
};

struct AcCase {
    double amount;
    bool getFloat;
    // Sets the threshold as a power of ten: 3 abbreviates from 1000, 2 already shortens 150, and 5
    // leaves 99999 whole.
    int unitCount;
    const char* text;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it must stay beside AcCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const AcCase& c, std::ostream* os) {
    *os << c.amount << (c.getFloat ? " float " : " ") << c.unitCount << " -> " << c.text;
}

class ACNumTest : public ToolMgrTest, public ::testing::WithParamInterface<AcCase> {};

TEST_P(ACNumTest, AbbreviatesAsTheMoneyLabelsShowIt) {
    const AcCase& c = GetParam();
    EXPECT_EQ(tools().ACNum(c.amount, c.getFloat, c.unitCount), c.text) << "amount " << c.amount;
}

// The decimals shrink as the scaled number grows: 12345 becomes 12.345 and shows two places,
// 12.35K, while 123456 becomes 123.456 and shows one, 123.5K. Trailing zeros are dropped, so 1100
// reads 1.1K. The step is chosen before rounding: 999960 is 999.96 thousands and reads 1000K
// rather than 1M, and 999.5 is below the threshold, so it rounds to 1000 without a suffix.
INSTANTIATE_TEST_SUITE_P(
    Amounts, ACNumTest,
    ::testing::Values(
        // The game's own calls: getFloat false, three digits before a suffix.
        AcCase{0, false, 3, "0"}, AcCase{999.4, false, 3, "999"}, AcCase{999.5, false, 3, "1000"},
        AcCase{-5000, false, 3, "-5000"}, AcCase{1000, false, 3, "1K"}, AcCase{1500, false, 3, "1.5K"},
        AcCase{1234, false, 3, "1.23K"}, AcCase{12345, false, 3, "12.35K"}, AcCase{100040, false, 3, "100K"},
        AcCase{123456, false, 3, "123.5K"}, AcCase{999960, false, 3, "1000K"},
        AcCase{1000000, false, 3, "1M"},
        // 1.005 is 1.00499999... in binary: the 15-digit step makes it a half, which rounds away from zero.
        AcCase{1005, false, 3, "1.01K"}, AcCase{2675, false, 3, "2.68K"}, AcCase{1000.5, false, 3, "1K"},
        AcCase{1010, false, 3, "1.01K"}, AcCase{1100, false, 3, "1.1K"}, AcCase{250000000, false, 3, "250M"},
        AcCase{2.5e9, false, 3, "2.5B"},
        // Negative amounts are never abbreviated; halves go away from zero; a rounded zero has no sign.
        AcCase{-1234567, false, 3, "-1234567"}, AcCase{-0.5, false, 3, "-1"}, AcCase{-0.4, false, 3, "0"},
        AcCase{-0.04, true, 3, "0.0"},
        // getFloat keeps one decimal below the threshold, untrimmed.
        AcCase{12.34, true, 3, "12.3"}, AcCase{5, true, 3, "5.0"}, AcCase{999.96, true, 3, "1000.0"},
        // Other thresholds.
        AcCase{150, false, 2, "0.15K"}, AcCase{99999, false, 5, "99999"}, AcCase{123456, false, 5, "123.5K"},
        AcCase{5, false, 0, "0.01K"}));

TEST_F(ToolMgrTest, AStepWithoutAUsableRowGetsNoSuffix) {
    // Step 4 would take row 3, but only steps below the row count have a suffix.
    EXPECT_EQ(tools().ACNum(1e12, false, 3), "1");
    // Five steps of a thousand leave 5.5, and the six steps below leave 1. Scaling goes on past
    // the end of the table; only the suffix is dropped.
    EXPECT_EQ(tools().ACNum(5.5e15, false, 3), "5.5");
    EXPECT_EQ(tools().ACNum(1e18, false, 3), "1");
    // 1e300 has no exact binary form: a hundred steps leave 999.99..., shown as 1000.
    EXPECT_EQ(tools().ACNum(1e300, false, 3), "1000");
    // A table with a gap: step 2 has no row 1.
    FixtureUnits gappy{{{0, "K"}, {2, "B"}, {3, "T"}, {4, "Q"}}};
    // ToolMgr reads this local table until the next SetUnitSource, so it must live through the
    // calls in between.
    tools().SetUnitSource(&gappy);
    EXPECT_EQ(tools().ACNum(2e6, false, 3), "2");
    // Step 3 is below the count of four rows and row 2 exists, so the gap lower down does not
    // matter.
    EXPECT_EQ(tools().ACNum(3e9, false, 3), "3B");
    FixtureUnits none{{}};
    tools().SetUnitSource(&none);
    // With no rows the amount is still divided by a thousand.
    EXPECT_EQ(tools().ACNum(1500, false, 3), "1.5");
}

TEST(ToolMgrUnitsTable, WithoutASetSourceTheSuffixesComeFromTheUnitsTable) {
    // The cache is static and outlives a test. Rows left in it would change the row count, and
    // with it the steps that get a suffix, so it is cleared here and again at the end.
    RefUnits::cacheMap.Clear();
    for (const auto& [id, part] : std::map<int, std::string>{{0, "K"}, {1, "M"}, {2, "B"}}) {
        auto row = std::make_shared<RefUnits>();
        row->UnitsID = id;
        row->Part = part;
        RefUnits::cacheMap.Set(id, row);
    }
    EXPECT_EQ(ToolMgr::Instance().ACNum(1500, false, 3), "1.5K");
    EXPECT_EQ(ToolMgr::Instance().ACNum(2e6, false, 3), "2M");
    EXPECT_EQ(ToolMgr::Instance().ACNum(3e9, false, 3), "3");  // step 3 is not below the 3 rows
    RefUnits::cacheMap.Clear();
    ISingleton::DestroyAllForTests();
}

TEST_F(ToolMgrTest, GetUnitUsesRowStepMinusOneBelowTheRowCount) {
    // Step 0 is an amount that was not scaled. Step 4 gets nothing although row 3 exists, because
    // 4 is not below the row count of 4.
    EXPECT_EQ(tools().GetUnit(0), "");
    EXPECT_EQ(tools().GetUnit(1), "K");
    EXPECT_EQ(tools().GetUnit(3), "B");
    EXPECT_EQ(tools().GetUnit(4), "");
    EXPECT_EQ(tools().GetUnit(-1), "");
}

TEST_F(ToolMgrTest, NonFiniteAmountsReturnAtOnceWithAWarning) {
    LogCapture cap;
    // Infinity divided by a thousand is still infinity, so repeated scaling could not bring it
    // under the threshold. It gets a symbol with its sign, and NaN reads as 0.
    EXPECT_EQ(tools().ACNum(std::numeric_limits<double>::infinity(), false, 3), "∞");
    EXPECT_EQ(tools().ACNum(-std::numeric_limits<double>::infinity(), false, 3), "-∞");
    EXPECT_EQ(tools().ACNum(std::nan(""), false, 3), "0");
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "ACNum: the amount is infinite"));
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "ACNum: the amount is NaN"));
}

// A comma-decimal numeric locale, for C++ streams; the C locale is switched too when the machine has one.
struct CommaDecimal : std::numpunct<char> {
    // C++ streams take their decimal sign from this facet, so number text made with the global
    // locale would show a comma.
    char do_decimal_point() const override { return ','; }
};

TEST_F(ToolMgrTest, NumbersUseAPointWhateverTheMachineLocale) {
    // The new locale owns the facet and deletes it, so there is no delete here. The call returns
    // the former global locale, which is needed to restore it.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Copied into a string, because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // A machine may have none of these. For an unknown name setlocale returns null and changes
    // nothing, so the loop stops at the first name that works.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    // The texts are made under the comma locale but compared after both locales are back, so the
    // checks and their messages run in the usual state.
    const std::string abbreviated = tools().ACNum(1234, false, 3);
    const std::string plain = tools().ACNum(12.34, true, 3);
    const std::string shortest = NumberFormat::Shortest(0.25f);
    // Both locales belong to the whole process, so leaving either switched would affect the tests
    // that follow.
    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);
    EXPECT_EQ(abbreviated, "1.23K");
    EXPECT_EQ(plain, "12.3");
    EXPECT_EQ(shortest, "0.25");
}

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};
void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << c.value << " /" << c.decimals << " -> " << c.text;
}

class NumberFormatTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(NumberFormatTest, FixedRoundsTo15DigitsThenHalvesAwayFromZero) {
    EXPECT_EQ(NumberFormat::Fixed(GetParam().value, GetParam().decimals), GetParam().text);
}

// Rounding happens twice, first to 15 significant digits and then to the decimals asked for. So
// 0.1 + 0.2, which is 0.30000000000000004 in binary, becomes 0.3 and is filled with zeros to 16
// places, and the 18-digit number keeps 15 digits followed by zeros. A result that rounds to zero
// loses its sign: -0.004 gives 0.00.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberFormatTest,
    ::testing::Values(FixedCase{12.345, 2, "12.35"}, FixedCase{999.5, 0, "1000"}, FixedCase{0.005, 2, "0.01"},
                      FixedCase{0.0049, 2, "0.00"}, FixedCase{-0.004, 2, "0.00"}, FixedCase{-2.5, 0, "-3"},
                      FixedCase{0.5, 0, "1"}, FixedCase{1e20, 0, "100000000000000000000"},
                      FixedCase{0.00123, 4, "0.0012"}, FixedCase{9.995, 2, "10.00"},
                      FixedCase{0.1 + 0.2, 16, "0.3000000000000000"},
                      FixedCase{123456789012345678.0, 0, "123456789012346000"}, FixedCase{0, 2, "0.00"}));

struct TimeCase {
    float seconds;
    // Matters for a time of exactly zero: true shows 00:00, false shows dashes.
    bool containZero;
    const char* text;
};
void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.seconds << " -> " << c.text;
}

class GetTimeDescTest : public ToolMgrTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(GetTimeDescTest, CountsDownAsMinutesAndSeconds) {
    EXPECT_EQ(tools().GetTimeDesc(GetParam().seconds, GetParam().containZero), GetParam().text);
}

// Fractions are dropped, not rounded: 59.99 reads 00:59 and 61.9 reads 01:01. The dashes are for
// exactly zero, so 0.5 reads 00:00 even with containZero false. Minutes are padded to two digits
// but not capped, so 6000 seconds read 100:00.
INSTANTIATE_TEST_SUITE_P(Seconds, GetTimeDescTest,
                         ::testing::Values(TimeCase{0, false, "--:--"}, TimeCase{0, true, "00:00"},
                                           TimeCase{59.99f, false, "00:59"}, TimeCase{61.9f, false, "01:01"},
                                           TimeCase{599.9f, true, "09:59"}, TimeCase{600, false, "10:00"},
                                           TimeCase{6000, false, "100:00"}, TimeCase{0.5f, false, "00:00"},
                                           TimeCase{180, true, "03:00"}));

TEST_F(ToolMgrTest, GetTimeDescSurvivesAmountsBeyondTheIntegerRange) {
    // Converting NaN or a float beyond the int range to int is undefined in C++, so both need an
    // answer before the conversion. 1e30 ends at the largest int: 2147483647 is 35791394 minutes
    // of 60 seconds plus 7.
    EXPECT_EQ(tools().GetTimeDesc(std::nan(""), false), "00:00");
    EXPECT_EQ(tools().GetTimeDesc(1e30f, false), "35791394:07");
}

struct HexCase {
    const char* text;
    Color color;
};
void PrintTo(const HexCase& c, std::ostream* os) {
    *os << c.text;
}

class HexToColorTest : public ToolMgrTest, public ::testing::WithParamInterface<HexCase> {};

TEST_P(HexToColorTest, ParsesInterfaceColours) {
    LogCapture cap;
    const Color c = tools().HexToColor(GetParam().text);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(c[i], GetParam().color[i], 1e-6f) << GetParam().text << " channel " << i;
    // A readable colour must also parse without an error in the log.
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
}

// Two hex digits make one channel out of 255, so C5 is 197 / 255. In the short forms each digit is
// doubled: the 8 in #F008 stands for 88, which is 136. Without alpha digits the colour is opaque.
// Names work too, and the capital in Orange does no harm.
INSTANTIATE_TEST_SUITE_P(
    Texts, HexToColorTest,
    ::testing::Values(HexCase{"#00C500FF", Color(0, 197 / 255.f, 0, 1)},
                      HexCase{"#19afff", Color(25 / 255.f, 175 / 255.f, 1, 1)},
                      HexCase{"#5D60FF80", Color(93 / 255.f, 96 / 255.f, 1, 128 / 255.f)},
                      HexCase{"#F00", Color(1, 0, 0, 1)}, HexCase{"#F008", Color(1, 0, 0, 136 / 255.f)},
                      HexCase{"red", Color(1, 0, 0, 1)}, HexCase{"Orange", Color(1, 165 / 255.f, 0, 1)}));

TEST_F(ToolMgrTest, UnreadableColoursAreLoggedAndTransparentBlack) {
    // These cover wrong lengths, a missing hash, letters that are not hex digits, empty text and
    // an unknown name.
    for (const char* bad : {"#12", "#12345", "00C500FF", "#GG0000", "", "#", "#00C500FF00", "mauve"}) {
        // A new capture for each text, so a message from an earlier one cannot satisfy the check.
        LogCapture cap;
        // All four channels are zero, alpha included, so the result is invisible and not black.
        EXPECT_EQ(tools().HexToColor(bad), Color(0.f)) << bad;
        EXPECT_TRUE(cap.Contains(LogLevel::Error, std::string("Hex ") + bad + " To Color Failed!")) << bad;
    }
}

TEST_F(ToolMgrTest, EveryInterfaceColourParsesAndPrintsBack) {
    for (const char* hex :
         {ColorMgr::UPGRADE_IMG_ENABLE, ColorMgr::UPGRADE_SHA_ENABLE, ColorMgr::FLOOR_UNLOCK_IMG_ENABLE,
          ColorMgr::FLOOR_UNLOCK_SHA_ENABLE, ColorMgr::FLOOR_UPGRADE_IMG_ENABLE,
          ColorMgr::FLOOR_UPGRADE_SHA_ENABLE, ColorMgr::SEAT_UNLOCK_IMG_ENABLE,
          ColorMgr::SEAT_UNLOCK_SHA_ENABLE, ColorMgr::IMG_DISABLE, ColorMgr::SHA_DISABLE,
          ColorMgr::ICON_ENABLE, ColorMgr::ICON_DISABLE, ColorMgr::ICON_NONE, ColorMgr::WORLD_UI_IMG_ENABLE,
          ColorMgr::WORLD_UI_SHA_ENABLE, ColorMgr::OUTLINE_ENABLE, ColorMgr::OUTLINE_DISABLE}) {
        const Color c = tools().HexToColor(hex);
        EXPECT_EQ(c.a, 1.f) << hex;
        // ColorToHex gives red, green and blue without hash or alpha, so both are added here. The
        // match also requires the constants to use upper-case digits and the eight-digit form.
        EXPECT_EQ("#" + tools().ColorToHex(c) + "FF", hex);
    }
    // Channels are held to 0 to 1, so 2 prints FF and -1 prints 00. 0.5 is 127.5 of 255 and rounds
    // to 128, hex 80.
    EXPECT_EQ(tools().ColorToHex(Color(2.f, -1.f, 0.5f, 1.f)), "FF0080");
}

TEST_F(ToolMgrTest, LanguageNamesFollowTheCodes) {
    EXPECT_EQ(tools().GetLangDesc(6), "中文");
    EXPECT_EQ(tools().GetLangDesc(22), "日本語");
    EXPECT_EQ(tools().GetLangDesc(34), "Español (ES)");
    EXPECT_EQ(tools().GetLangDesc(38), "Українська");
    EXPECT_EQ(tools().GetLangDesc(10), "English");
    EXPECT_EQ(tools().GetLangDesc(40), "English");
}

TEST_F(ToolMgrTest, RandomRangeIncludesBothEnds) {
    // With 300 draws over three values, missing one by chance is next to impossible, so the set
    // shows that both ends can occur. The third number, 100, plays no part.
    std::set<int> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(tools().RandomRange({5, 7, 100}));
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7}));
    // A single element is returned as it is; an empty list gives 0 and an error.
    EXPECT_EQ(tools().RandomRange({4}), 4);
    LogCapture cap;
    EXPECT_EQ(tools().RandomRange({}), 0);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "getrandom list is null"));
}

TEST_F(ToolMgrTest, RangesKeepToTheirBounds) {
    // Range leaves out its upper bound, RangeWithMax takes it in.
    std::set<int> open, closed;
    for (int i = 0; i < 300; ++i) {
        open.insert(tools().Range(1, 3));
        closed.insert(tools().RangeWithMax(1, 3));
    }
    EXPECT_EQ(open, (std::set<int>{1, 2}));
    EXPECT_EQ(closed, (std::set<int>{1, 2, 3}));
    // One more than the largest int would overflow, so at this bound the end is not taken in and
    // max - 1 is the one possible result.
    EXPECT_EQ(tools().RangeWithMax(std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max() - 1);
}

TEST_F(ToolMgrTest, RandomAndRemoveTakesEachElementOnce) {
    // The call changes the list it is given: four draws empty it, and four different values in the
    // set show that none came twice.
    std::vector<int> list{1, 2, 3, 4};
    std::set<int> taken;
    for (int i = 0; i < 4; ++i)
        taken.insert(tools().RandomAndRemove(list));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(taken, (std::set<int>{1, 2, 3, 4}));
    LogCapture cap;
    // With nothing left to take, the result is the element type's zero value.
    EXPECT_EQ(tools().RandomAndRemove(list), 0);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "getrandom list is null"));
}

TEST_F(ToolMgrTest, RandomWithWeightPicksOnlyWeightedElements) {
    std::map<std::string, int> counts;
    const std::vector<std::string> names{"never", "often", "rare"};
    for (int i = 0; i < 2000; ++i)
        ++counts[tools().RandomWithWeight(names, {0, 9, 1})];
    // Uses count because the index operator would insert the name with a zero.
    EXPECT_EQ(counts.count("never"), 0u);
    // Weights 9 and 1 should give about 1800 and 200 picks of 2000, so a factor of 4 leaves ample
    // room for chance.
    EXPECT_GT(counts["often"], counts["rare"] * 4);
    EXPECT_GT(counts["rare"], 0);
    LogCapture cap;
    // Three names with two weights: the first name is returned, whatever its weight, and the
    // mismatch is logged.
    EXPECT_EQ(tools().RandomWithWeight(names, {1, 2}), "never");
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "list and weight count is unique"));
    // A lone element needs no weight, so the difference in lengths does not matter here. An empty
    // list gives the zero value.
    EXPECT_EQ(tools().RandomWithWeight(std::vector<std::string>{"solo"}, {}), "solo");
    EXPECT_EQ(tools().RandomWithWeight(std::vector<int>{}, {}), 0);
}

struct LerpCase {
    int a, b;
    float t;
    int expected;
};
void PrintTo(const LerpCase& c, std::ostream* os) {
    *os << c.a << " " << c.b << " " << c.t;
}

class LerpTest : public ::testing::TestWithParam<LerpCase> {};

TEST_P(LerpTest, IntegerLerpTruncatesTheFloatStep) {
    const LerpCase& c = GetParam();
    EXPECT_EQ(ToolMgr::Lerp(c.a, c.b, c.t), c.expected);
    // The same case through the 64-bit overload, which must agree with the int one for small
    // numbers.
    EXPECT_EQ(ToolMgr::Instance().Lerp(int64_t{c.a}, int64_t{c.b}, c.t), int64_t{c.expected});
    // There is no ToolMgrTest fixture here to destroy the instance made in the line above.
    ISingleton::DestroyAllForTests();
}

INSTANTIATE_TEST_SUITE_P(Cases, LerpTest,
                         ::testing::Values(LerpCase{0, 10, 0.5f, 5}, LerpCase{0, 10, 0.99f, 9},
                                           LerpCase{0, -10, 0.25f, -2}, LerpCase{3, 10, -1.f, 3},
                                           LerpCase{3, 10, 0.f, 3}, LerpCase{3, 10, 1.f, 10},
                                           LerpCase{3, 10, 7.f, 10}, LerpCase{3, 10, NAN, 3},
                                           LerpCase{100, 0, 0.333f, 67}));

// Half of that float is 499999997952, which is 2048 less than the true half.
TEST_F(ToolMgrTest, LongLerpTakesItsStepIn32BitFloat) {
    // 10^12 is not a float: the nearest one is 999999995904.
    EXPECT_EQ(tools().Lerp(int64_t{0}, int64_t{1000000000000}, 0.5f), int64_t{499999997952});
}

TEST_F(ToolMgrTest, BezierSamplesTheCurveAndEndsOnTheEnd) {
    const Vec3 start(0, 0, 0), mid(2, 4, 0), end(4, 0, 0);
    const std::vector<Vec3> points = tools().Bezier(start, mid, end, 4);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0], start);
    // Samples lie at t = k / 4, so this one is at t = 0.25: x = 2 * 0.25 * 0.75 * 2 + 0.0625 * 4 =
    // 1, and y = 2 * 0.25 * 0.75 * 4 = 1.5.
    EXPECT_EQ(points[1], Vec3(1.f, 1.5f, 0.f));
    EXPECT_EQ(points[2], Vec3(2.f, 2.f, 0.f));
    // The last place holds the end itself instead of the sample at t = 0.75, so whoever follows
    // the points arrives exactly.
    EXPECT_EQ(points[3], end);
    // A fractional count is rounded up to whole points.
    EXPECT_EQ(tools().Bezier(start, mid, end, 2.5f).size(), 3u);
    LogCapture cap;
    EXPECT_TRUE(tools().Bezier(start, mid, end, 0).empty());
    EXPECT_TRUE(tools().Bezier(start, mid, end, NAN).empty());
    // Each refused count, zero and NaN, logs one error.
    EXPECT_EQ(cap.Count(LogLevel::Error), 2);
}

TEST_F(ToolMgrTest, CirclePointsStartAboveTheCentreAndRunClockwise) {
    const std::vector<Vec2> p = tools().GetCirclePoint(Vec2(1, 1), 2, 4);
    // Fatal on purpose: the loop below indexes four elements and would read past the end of a
    // shorter result.
    ASSERT_EQ(p.size(), 4u);
    // With centre (1, 1) and radius 2, each point is a quarter turn from the last: top, right,
    // bottom, left.
    const Vec2 expected[] = {{1, 3}, {3, 1}, {1, -1}, {-1, 1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(p[k].x, expected[k].x, 1e-5f) << k;
        EXPECT_NEAR(p[k].y, expected[k].y, 1e-5f) << k;
    }
    EXPECT_TRUE(tools().GetCirclePoint(Vec2(0), 1, 0).empty());
}

TEST(ToolMgrGeometry, GetRotPosTurnsInItsPlaneAndTakesTheAxisFromTheCentre) {
    // The first point turns about the second: the offset (1, 0) becomes (0, 1) after 90 degrees,
    // and adding the centre gives (1, 2). The z is the centre's 9, not the point's 5.
    const Vec3 xy = ToolMgr::GetRotPos(Vec3(2, 1, 5), Vec3(1, 1, 9), 90, false);
    EXPECT_NEAR(xy.x, 1, 1e-5f);
    EXPECT_NEAR(xy.y, 2, 1e-5f);
    EXPECT_EQ(xy.z, 9);
    // Here x and z turn and y is the axis, so the height comes from the centre: 3, not 7.
    const Vec3 xz = ToolMgr::GetRotPos(Vec3(2, 7, 0), Vec3(1, 3, 0), 90, true);
    EXPECT_NEAR(xz.x, 1, 1e-5f);
    EXPECT_EQ(xz.y, 3);
    EXPECT_NEAR(xz.z, 1, 1e-5f);
}

TEST(ToolMgrGeometry, SignedAngleBetweenLiesInZeroTo360) {
    const Vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // No turn at all reads as 360 rather than 0, and so does a zero vector at the end. Reversing
    // the axis turns 90 into 270.
    EXPECT_FLOAT_EQ(ToolMgr::SignedAngleBetween(x, x, z), 360.f);
    EXPECT_FLOAT_EQ(ToolMgr::SignedAngleBetween(x, y, z), 90.f);
    EXPECT_FLOAT_EQ(ToolMgr::SignedAngleBetween(x, y, -z), 270.f);
    EXPECT_FLOAT_EQ(ToolMgr::SignedAngleBetween(x, -x, z), 180.f);
    EXPECT_FLOAT_EQ(ToolMgr::SignedAngleBetween(Vec3(0), y, z), 360.f);
}

TEST_F(ToolMgrTest, RayToPointFindsTheFirstHitOnTheNamedLayerOnly) {
    Scene scene;
    Camera* camera = scene.CreateGameObject("Main Camera")->AddComponent<Camera>();
    // Makes (270, 480) the exact middle of the view, where the boxes stand.
    camera->SetPixelSize(540, 960);
    // Stands in front of the far box on another layer. A ray that ignored layers would stop here,
    // well short of the expected 9.5.
    GameObject* near = scene.CreateGameObject("Near");
    near->transform().SetPosition(Vec3(0, 0, 5));
    near->SetLayer(Layers::NameToLayer("Customer"));
    near->AddComponent<BoxCollider>();
    GameObject* far = scene.CreateGameObject("Far");
    far->transform().SetPosition(Vec3(0, 0, 10));
    far->SetLayer(Layers::NameToLayer("FoodRank1"));
    far->AddComponent<BoxCollider>();

    const Vec2 centre(270, 480);
    const std::optional<Vec3> hit = tools().RayToPoint(centre, 100, "FoodRank1", *camera);
    ASSERT_TRUE(hit.has_value());
    // The hit is on the front face: the box centre at 10 less half its depth of 1.
    EXPECT_NEAR(hit->z, 9.5f, 1e-4f);
    // A reach of 9 ends before that face at 9.5. The lines below cover an unknown layer and a
    // corner ray that misses the box.
    EXPECT_FALSE(tools().RayToPoint(centre, 9, "FoodRank1", *camera).has_value());
    EXPECT_FALSE(tools().RayToPoint(centre, 100, "NoSuchLayer", *camera).has_value());
    EXPECT_FALSE(tools().RayToPoint(Vec2(0, 0), 100, "FoodRank1", *camera).has_value());
}

TEST_F(ToolMgrTest, DelayCallBackRunsOnceAfterItsGameTime) {
    Routines routines;
    tools().SetRoutines(&routines);
    int calls = 0;
    // The callback holds a reference to the local counter, so it must not run after this test has
    // ended.
    tools().DelayCallBack([&] { ++calls; }, 0.5f);
    // One tick of 0.3 is short of 0.5; the second brings the total to 0.6 and makes the call due.
    routines.Tick(0.3f, 0.3f);
    EXPECT_EQ(calls, 0);
    routines.Tick(0.3f, 0.3f);
    EXPECT_EQ(calls, 1);
    routines.Tick(1.f, 1.f);
    EXPECT_EQ(calls, 1);
    // The finished routine must be gone from the scheduler, not merely idle.
    EXPECT_EQ(routines.Count(), 0);
}

TEST_F(ToolMgrTest, DelayCallBackWithoutASchedulerIsLogged) {
    LogCapture cap;
    // The fixture sets no scheduler, so the call must return something that tests false.
    EXPECT_FALSE(tools().DelayCallBack([] {}, 1.f));
    EXPECT_TRUE(
        cap.Contains(LogLevel::Error, "DelayCallBack: no routine scheduler; the callback will not run"));
}

TEST_F(ToolMgrTest, ShowRateAsksThePromptAndLogs) {
    LogCapture cap;
    tools().ShowRate();
    EXPECT_TRUE(cap.Contains(LogLevel::Info, "Rating prompt requested (no store on this platform)"));
    EXPECT_TRUE(cap.Contains(LogLevel::Info, "Show Rate"));
}

}  // namespace
}  // namespace fry
