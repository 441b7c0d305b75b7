// The shared wording of JSON faults: pointer tokens of odd keys, nlohmann's prefixes, parse positions.
#include "platform/assets/JsonErrorText.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace fry {
namespace {

TEST(JsonErrorTextTest, KeysBecomePointerTokensWithTildeAndSlashEscaped) {
    struct Case {
        const char* key;
        const char* token;
    };
    const Case cases[] = {
        {"position", "position"},
        {"", ""},
        {"a/b", "a~1b"},
        {"~", "~0"},
        {"~1", "~01"},  // an escape already in the key is escaped again, not kept
        {"/~", "~1~0"},
        {"Anim/Idle~2", "Anim~1Idle~02"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonErrorText::PointerToken(c.key), c.token) << "key '" << c.key << "'";
}

// Pointer tokens must lead nlohmann back to the very key they came from.
TEST(JsonErrorTextTest, PointerTokensFindTheirKeyAgain) {
    nlohmann::json doc;
    for (const char* key : {"a/b", "~", "~1/x"})
        doc[key] = key;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const nlohmann::json::json_pointer ptr("/" + JsonErrorText::PointerToken(it.key()));
        EXPECT_EQ(doc.at(ptr), it.key());
    }
}

// The messages as nlohmann throws them, and what authors are shown of them.
TEST(JsonErrorTextTest, NlohmannPrefixesAndParsePositionsAreStripped) {
    std::string typeError;
    try {
        const int n = nlohmann::json("text").get<int>();
        ADD_FAILURE() << "read " << n;
    } catch (const nlohmann::json::exception& e) {
        typeError = e.what();
    }
    std::string parseError;
    try {
        const nlohmann::json doc = nlohmann::json::parse("{\"a\": }");
        ADD_FAILURE() << "parsed: " << doc.dump();
    } catch (const nlohmann::json::parse_error& e) {
        parseError = e.what();
    }
    ASSERT_EQ(typeError.rfind("[json.exception.type_error.", 0), 0u) << typeError;
    ASSERT_EQ(parseError.rfind("[json.exception.parse_error.", 0), 0u) << parseError;

    struct Case {
        std::string what;
        std::string withoutPrefix;
        std::string parseReason;
    };
    const Case cases[] = {
        {typeError, "type must be number, but is string", "type must be number, but is string"},
        {"[json.exception.out_of_range.403] key 'x' not found", "key 'x' not found", "key 'x' not found"},
        {"value must be positive", "value must be positive", "value must be positive"},
        // Without its closing "] " the bracket is part of the text, not a prefix.
        {"[json.exception.broken", "[json.exception.broken", "[json.exception.broken"},
        // Only a prefix at the very start counts.
        {"see [json.exception.x] here", "see [json.exception.x] here", "see [json.exception.x] here"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonErrorText::WithoutPrefix(c.what), c.withoutPrefix) << c.what;
        EXPECT_EQ(JsonErrorText::ParseErrorReason(c.what), c.parseReason) << c.what;
    }
    // nlohmann's own position ("at line 1, column 7") goes; the reader gives its own.
    const std::string reason = JsonErrorText::ParseErrorReason(parseError);
    EXPECT_EQ(reason.find("[json.exception"), std::string::npos) << reason;
    EXPECT_EQ(reason.find("parse error"), std::string::npos) << reason;
    EXPECT_EQ(reason.find("line 1"), std::string::npos) << reason;
    EXPECT_NE(reason.find("unexpected '}'"), std::string::npos) << reason;
}

TEST(JsonErrorTextTest, OffsetsBecomeLinesAndColumnsFromOne) {
    struct Case {
        const char* text;
        size_t offset;
        size_t line;
        size_t column;
    };
    const Case cases[] = {
        {"{}", 0, 1, 1},     {"{}", 1, 1, 2},  {"{\n  x", 4, 2, 3},
        {"{\n\n}", 3, 3, 1}, {"a\n", 2, 2, 1},  // just past a final newline: the empty last line
        {"ab", 99, 1, 3},                       // past the end: just past the last byte
        {"", 0, 1, 1},
    };
    for (const Case& c : cases) {
        size_t line = 0, column = 0;
        JsonErrorText::LineAndColumn(c.text, c.offset, line, column);
        EXPECT_EQ(line, c.line) << "offset " << c.offset << " in '" << c.text << "'";
        EXPECT_EQ(column, c.column) << "offset " << c.offset << " in '" << c.text << "'";
    }
}

}  // namespace
}  // namespace fry
