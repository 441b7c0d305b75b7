// The quick JSON reader: the same values and types as nlohmann for what it takes, and a clean refusal
// otherwise.
#include "platform/assets/JsonQuickReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/assets/AssetStore.h"

namespace fry {
namespace {

using Json = nlohmann::json;

// nlohmann's == takes 5 (unsigned) and 5 (signed) as equal; a field reader may not, so types count too.
::testing::AssertionResult SameValue(const Json& a, const Json& b, const std::string& at = "") {
    if (a.type() != b.type())
        return ::testing::AssertionFailure()
               << "at '" << at << "': " << a.type_name() << " vs " << b.type_name();
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << "at '" << at << "': member counts";
        for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt) {
            if (it.key() != jt.key()) return ::testing::AssertionFailure() << "at '" << at << "': keys";
            if (auto r = SameValue(*it, *jt, at + "/" + it.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << "at '" << at << "': lengths";
        for (size_t i = 0; i < a.size(); ++i)
            if (auto r = SameValue(a[i], b[i], at + "/" + std::to_string(i)); !r) return r;
        return ::testing::AssertionSuccess();
    }
    if (a.is_number_float() && std::signbit(a.get<double>()) != std::signbit(b.get<double>()))
        return ::testing::AssertionFailure() << "at '" << at << "': signs of zero";
    if (a != b)
        return ::testing::AssertionFailure() << "at '" << at << "': " << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}

TEST(JsonQuickReaderTest, ReadsWellFormedTextToNlohmannsValues) {
    const char* const cases[] = {
        R"({})",
        R"([])",
        " \t\r\n{ \"a\" : [ 1 , 2 ] }\n ",
        R"({"name": "Belt", "active": false, "tag": null, "scale": 1.5, "children": [{}, {"x": []}]})",
        R"([0, -0, 7, -7, 18446744073709551615, -9223372036854775808])",
        // whole numbers too big for 64 bits become doubles, as with nlohmann
        R"([18446744073709551616, -9223372036854775809, 123456789012345678901234567890])",
        R"([0.5, -0.0, 1e3, 1E-3, 2.5e+10, 1.7976931348623157e308, 0.1, 3.14159265358979323846])",
        R"(["", "plain", "q\"b\\s\/f\b\f\n\r\t"])",
        "[\"\xE6\x96\xB0\xE6\x89\x8B\xE5\xBC\x95\xE5\xAF\xBC\", \"\xC2\xA9\", \"\xF0\x9F\x8D\x97\", "
        "\"\xEF\xBF\xBD\"]",
        R"(["\u00e9\u6c7d", "\ud83c\udf57", "\u0041\u007F\u0080\u07ff\u0800\uFFFF", "\u0000"])",
        R"({"b": 1, "a": 2, "b": 3})",  // a repeated key keeps its last value
        R"("top-level string")",
        "true",
        "-12",
    };
    for (const char* text : cases) {
        Json quick;
        ASSERT_TRUE(JsonQuickReader::Read(text, quick)) << text;
        EXPECT_TRUE(SameValue(quick, Json::parse(text))) << text;
    }
}

// What it declines goes to nlohmann: broken text must be declined (nlohmann then words the fault), and the
// well-formed rarities it leaves alone must still parse there.
TEST(JsonQuickReaderTest, DeclinesWhatItDoesNotTake) {
    struct Case {
        std::string text;
        bool wellFormed;
    };
    const Case cases[] = {
        {"", false},
        {"   ", false},
        {"{", false},
        {R"({"a": 1,})", false},
        {R"([1, 2,])", false},
        {R"({"a" 1})", false},
        {R"({a: 1})", false},
        {R"({"a": 1} x)", false},
        {R"({"a": 1}{})", false},
        {R"("unterminated)", false},
        {"\"tab\tinside\"", false},
        {R"("bad \x escape")", false},
        {"tru", false},
        {"nul", false},
        {"01", false},
        {"1.", false},
        {".5", false},
        {"-", false},
        {"+1", false},
        {"1e", false},
        {"1e+", false},
        {"1e999", false},
        {"-1e999", false},
        {"// note\n{}", false},
        {"\"\xC0\xAF\"", false},                    // overlong
        {"\"\xED\xA0\x80\"", false},                // a surrogate
        {"\"\xF4\x90\x80\x80\"", false},            // past U+10FFFF
        {"\"\xE6\x96\"", false},                    // cut short
        {"\"\x80\"", false},                        // a lone continuation byte
        {"\xEF\xBB\xBF{}", true},                   // a byte order mark
        {std::string("{\"a\": 1}\0 x", 11), true},  // nlohmann stops at a NUL byte
        {R"("\ud83c")", false},                     // a high surrogate alone
        {R"("\ud83c\u0041")", false},
        {R"("\udf57")", false},  // a low surrogate alone
        {R"("\u00g9")", false},
        {R"("\u00e")", false},
        {"1e-400", true},  // underflows: nlohmann keeps it, this reader leaves it to nlohmann
        {std::string(JsonQuickReader::kMaxDepth + 1, '[') + std::string(JsonQuickReader::kMaxDepth + 1, ']'),
         true},
    };
    for (const Case& c : cases) {
        Json quick;
        EXPECT_FALSE(JsonQuickReader::Read(c.text, quick)) << c.text;
        bool parsed = true;
        try {
            const Json doc = Json::parse(c.text);
            EXPECT_FALSE(doc.is_discarded());
        } catch (const Json::exception&) {
            parsed = false;
        }
        EXPECT_EQ(parsed, c.wellFormed) << c.text;
    }
}

// The game's own files are what the reader is for: every one is taken, and read as nlohmann reads it.
TEST(JsonQuickReaderTest, ReadsEveryJsonFileOfTheGameAsNlohmannDoes) {
    namespace fs = std::filesystem;
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(AssetStore::DefaultRoot())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Json quick;
        ASSERT_TRUE(JsonQuickReader::Read(text, quick)) << entry.path();
        EXPECT_TRUE(SameValue(quick, Json::parse(text))) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 0u) << "no .json files under " << AssetStore::DefaultRoot();
}

}  // namespace
}  // namespace fry
