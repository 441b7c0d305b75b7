// Tests of UTF-8 decoding: good text comes through whole, damaged bytes become U+FFFD and never stop it.
#include <gtest/gtest.h>

#include "platform/text/Utf8.h"

namespace fry {
namespace {

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

class Utf8DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecodeTest, Decodes) {
    EXPECT_EQ(Utf8::Decode(GetParam().bytes), GetParam().expected);
}

// A sequence cut short after a valid start becomes one U+FFFD: E6 B1 gives one. Bytes that can't
// belong to any valid sequence are replaced one by one, so the surrogate ED A0 80 gives three and
// F4 90 80 80 gives four. EmbeddedNul passes its length of 3, since a plain literal would end at
// the NUL.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8DecodeTest,
    ::testing::Values(DecodeCase{"Ascii", "Lv 12", U"Lv 12"},
                      DecodeCase{"Chinese", "汽车1 容量: 4", U"汽车1 容量: 4"},
                      DecodeCase{"FourByte", "\xF0\x9F\x98\x80!", U"\U0001F600!"},
                      DecodeCase{"StrayContinuation",
                                 "a\x80"
                                 "b",
                                 U"a\uFFFDb"},
                      DecodeCase{"InvalidLeadBytes",
                                 "\xFF\xFE"
                                 "c",
                                 U"\uFFFD\uFFFDc"},
                      DecodeCase{"TruncatedAtEnd", "x\xE6\xB1", U"x\uFFFD"},
                      DecodeCase{"TruncatedBeforeAscii",
                                 "\xE6\xB1"
                                 "z",
                                 U"\uFFFDz"},
                      DecodeCase{"Overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
                      DecodeCase{"OverlongThreeByte", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
                      DecodeCase{"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                      DecodeCase{"BeyondUnicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      DecodeCase{"EmbeddedNul", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
                      DecodeCase{"Empty", "", U""}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Utf8Test, EncodeRoundTripsAndReplacesInvalidCodePoints) {
    const std::u32string text = U"容量 Lv \U0001F600";
    // The text mixes one-byte, three-byte and four-byte forms, so the round trip covers those
    // encoder branches.
    EXPECT_EQ(Utf8::Decode(Utf8::Encode(text)), text);
    // D800 is a surrogate and 110000 lies just past the last code point, 10FFFF. Both come out as
    // EF BF BD, which is U+FFFD in UTF-8.
    EXPECT_EQ(Utf8::Encode(std::u32string(1, char32_t(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8::Encode(std::u32string(1, char32_t(0x110000))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace fry
