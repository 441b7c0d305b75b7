// Tests of the JSON forms of vectors and colours, and of hex colour texts.
#include "platform/scene/JsonMath.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../core/VecMatchers.h"

namespace fry {
namespace {

using test::VecNear;

// Runs tables of texts and numbers through ParseHexColor, ColorToHex and the nlohmann conversions
// of vectors and colours. The parameterised tests take one table entry at a time, so a new case is
// one more entry. Two ways of failing are kept apart: ParseHexColor returns false and leaves its
// output untouched, while a bad JSON value throws an nlohmann exception.
struct HexCase {
    const char* text;
    Color color;
};

class HexColorRead : public testing::TestWithParam<HexCase> {};

TEST_P(HexColorRead, ParsesSixOrEightDigits) {
    // Starts outside the range of parsed channels, so a channel that is never written fails the
    // match.
    Color c(-1.f);
    ASSERT_TRUE(ParseHexColor(GetParam().text, c));
    EXPECT_THAT(c, VecNear(GetParam().color, 1e-6f));
}

// Two digits make a channel divided by 255: 80 is 128 / 255, and 33 is 51 / 255 = 0.2. Six digits
// give alpha 1, the leading # is optional and case does not matter.
INSTANTIATE_TEST_SUITE_P(Table, HexColorRead,
                         testing::Values(HexCase{"#FF0000", {1, 0, 0, 1}}, HexCase{"00FF00", {0, 1, 0, 1}},
                                         HexCase{"#0000ff80", {0, 0, 1, 128 / 255.f}},
                                         HexCase{"#00000000", {0, 0, 0, 0}}, HexCase{"#FfFfFf", {1, 1, 1, 1}},
                                         HexCase{"#336699CC", {0.2f, 0.4f, 0.6f, 0.8f}}));

class HexColorReject : public testing::TestWithParam<const char*> {};

TEST_P(HexColorReject, LeavesTheColourAlone) {
    Color c(0.25f);
    EXPECT_FALSE(ParseHexColor(GetParam(), c));
    // Zero tolerance: a rejected text must not change even one channel, including those before the
    // bad digit.
    EXPECT_THAT(c, VecNear(Color(0.25f), 0.f));
}

// "#FF 000" and "#-10000" have six characters after the #, so a length check alone lets them
// through; each character must be a hex digit.
INSTANTIATE_TEST_SUITE_P(Table, HexColorReject,
                         testing::Values("", "#", "#FFF", "#FF00000", "#FF0000FF0", "#FF0000FF00", "#GG0000",
                                         "#FF 000", "red", "##FF0000", "#-10000"));

TEST(HexColorWrite, UpperCaseWithAlphaAndClamped) {
    EXPECT_EQ(ColorToHex(Color(1, 0, 0, 1)), "#FF0000FF");
    EXPECT_EQ(ColorToHex(Color(0.2f, 0.4f, 0.6f, 0.8f)), "#336699CC");
    // 2 clamps to FF and -1 to 00, while 0.5 * 255 = 127.5 rounds up to 128, which is 80.
    EXPECT_EQ(ColorToHex(Color(2, -1, 0.5f, 0)), "#FF008000");
    Color back;
    // These channels are whole steps of 1 / 255 (51, 102, 153, 204), so the round trip loses
    // nothing beyond float error.
    ASSERT_TRUE(ParseHexColor(ColorToHex(Color(0.2f, 0.4f, 0.6f, 0.8f)), back));
    EXPECT_THAT(back, VecNear(Color(0.2f, 0.4f, 0.6f, 0.8f), 1e-6f));
}

TEST(JsonVectors, WriteAsArraysAndReadBack) {
    EXPECT_EQ(nlohmann::json(Vec2(1, 2)), nlohmann::json::parse("[1.0, 2.0]"));
    EXPECT_EQ(nlohmann::json(Vec3(1, 2, 3)), nlohmann::json::parse("[1.0, 2.0, 3.0]"));
    EXPECT_EQ(nlohmann::json(Vec4(1, 2, 3, 4)), nlohmann::json::parse("[1.0, 2.0, 3.0, 4.0]"));
    EXPECT_THAT(nlohmann::json::parse("[1, -2.5]").get<Vec2>(), VecNear(Vec2(1, -2.5f), 0.f));
    EXPECT_THAT(nlohmann::json::parse("[0, 1e3, -4]").get<Vec3>(), VecNear(Vec3(0, 1000, -4), 0.f));
}

TEST(JsonVectors, ColoursReadFromHexOrThreeOrFourNumbers) {
    EXPECT_THAT(nlohmann::json("#FF000080").get<Color>(), VecNear(Color(1, 0, 0, 128 / 255.f), 1e-6f));
    EXPECT_THAT(nlohmann::json::parse("[0.5, 0.25, 1]").get<Color>(), VecNear(Color(0.5f, 0.25f, 1, 1), 0.f));
    EXPECT_THAT(nlohmann::json::parse("[0.5, 0.25, 1, 0.1]").get<Color>(),
                VecNear(Color(0.5f, 0.25f, 1, 0.1f), 0.f));
}

class JsonVectorReject : public testing::TestWithParam<const char*> {};

TEST_P(JsonVectorReject, ThrowsAJsonErrorForAnyBadShape) {
    // Parsed outside the expectation, so the texts must be valid JSON and only the conversion to
    // Vec3 may throw.
    const nlohmann::json j = nlohmann::json::parse(GetParam());
    EXPECT_THROW(j.get<Vec3>(), nlohmann::json::exception);
}

INSTANTIATE_TEST_SUITE_P(Table, JsonVectorReject,
                         testing::Values("[1, 2]", "[1, 2, 3, 4]", "[1, \"2\", 3]", "{\"x\": 1}", "3", "null",
                                         "\"#FF0000\"", "[1, null, 3]"));

TEST(JsonVectors, BadColoursThrowAJsonError) {
    for (const char* text : {"\"#FF00\"", "\"blue\"", "[1, 2]", "[1, 2, 3, 4, 5]", "7", "[\"a\", 1, 1]"})
        EXPECT_THROW(nlohmann::json::parse(text).get<Color>(), nlohmann::json::exception) << text;
}

}  // namespace
}  // namespace fry
