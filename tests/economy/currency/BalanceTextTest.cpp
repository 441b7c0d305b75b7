// Tests of the saved balance text: the 15-digit general form and reading it back.
#include "economy/currency/BalanceText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace fry {
namespace {

// Pins the text form in which balances are saved. Format writes a double with at most 15
// significant digits, and Parse reads it back, giving an empty optional for a text it refuses. The
// cases cover the switch to an exponent, the names of non-finite values and the round trip.
struct FormatCase {
    double value;
    const char* text;
};

class BalanceTextFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(BalanceTextFormatTest, WritesTheGeneralFifteenDigitForm) {
    EXPECT_EQ(BalanceText::Format(GetParam().value), GetParam().text);
}

// The sign of negative zero is dropped. Exponents begin at 1E+15 and below 0.0001, with at least
// two digits. Rounding comes before the choice of form: 999999999999999.9 rounds up to 1E+15.
INSTANTIATE_TEST_SUITE_P(
    Values, BalanceTextFormatTest,
    ::testing::Values(FormatCase{240.0, "240"}, FormatCase{0.0, "0"}, FormatCase{-0.0, "0"},
                      FormatCase{1234.5, "1234.5"}, FormatCase{-2.5, "-2.5"},
                      // 0.30000000000000004 has more than 15 digits: it is cut to 15 and its zeros dropped.
                      FormatCase{0.1 + 0.2, "0.3"}, FormatCase{1.0 / 3.0, "0.333333333333333"},
                      FormatCase{8.75, "8.75"}, FormatCase{123456789012345.0, "123456789012345"},
                      FormatCase{1e15, "1E+15"}, FormatCase{999999999999999.9, "1E+15"},
                      FormatCase{1234567890123456789.0, "1.23456789012346E+18"}, FormatCase{1e7, "10000000"},
                      FormatCase{0.0001, "0.0001"}, FormatCase{0.00001, "1E-05"},
                      FormatCase{1.5e-7, "1.5E-07"}, FormatCase{1e100, "1E+100"}));

TEST(BalanceTextTest, NonFiniteValuesHaveTheirNamesBothWays) {
    EXPECT_EQ(BalanceText::Format(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(BalanceText::Format(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(BalanceText::Format(-std::numeric_limits<double>::infinity()), "-Infinity");
    // NaN never equals itself, so this needs isnan instead of a comparison.
    EXPECT_TRUE(std::isnan(*BalanceText::Parse("NaN")));
    EXPECT_EQ(*BalanceText::Parse("-Infinity"), -std::numeric_limits<double>::infinity());
}

TEST(BalanceTextTest, ReadsNumberTextsAndRefusesTheRest) {
    EXPECT_EQ(BalanceText::Parse("240"), 240.0);
    EXPECT_EQ(BalanceText::Parse(" 12.5 "), 12.5);
    // A comma between digits is skipped as a group separator.
    EXPECT_EQ(BalanceText::Parse("1,234.5"), 1234.5);
    EXPECT_EQ(BalanceText::Parse("1E+15"), 1e15);
    EXPECT_EQ(BalanceText::Parse("-3"), -3.0);
    EXPECT_FALSE(BalanceText::Parse("abc"));
    EXPECT_FALSE(BalanceText::Parse(""));
    EXPECT_FALSE(BalanceText::Parse("12,5.0.1"));
    // A number too large for a double is refused, not read as infinity.
    EXPECT_FALSE(BalanceText::Parse("1e999"));
}

TEST(BalanceTextTest, ValuesOfFifteenDigitsComeBackExactly) {
    // A double keeps any decimal of up to 15 digits, so exact equality is fair here; 3.0e20 also
    // passes through the exponent form.
    for (double v : {1234.56789012345, 0.1, 19.99, 8.75, 1e-5, 987654321.123456, 3.0e20})
        EXPECT_EQ(*BalanceText::Parse(BalanceText::Format(v)), v) << BalanceText::Format(v);
}

}  // namespace
}  // namespace fry
