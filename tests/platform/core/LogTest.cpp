// Tests of the log: sinks, the minimum level, and the capture helper that other tests rely on.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/LogCapture.h"

namespace fry {
namespace {

// Puts the global log state back however a test leaves it.
class LogTest : public testing::Test {
protected:
    // The minimum level is global, so a test that raises it would silence Info lines in later
    // tests. Sinks are not restored here; each test puts back its own.
    void TearDown() override { Log::SetMinLevel(LogLevel::Info); }
};

TEST_F(LogTest, SinkReceivesEachLineWithItsLevel) {
    std::vector<std::pair<LogLevel, std::string>> got;
    // The sink holds got by reference, so it must be replaced before got goes out of scope.
    Log::Sink previous = Log::SetSink([&](LogLevel l, const std::string& t) { got.emplace_back(l, t); });
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    Log::Write(LogLevel::Warning, "four");
    // Restored ahead of the ASSERT, which returns at once on failure and would otherwise leave the
    // global sink pointing at a dead local.
    Log::SetSink(previous);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], std::make_pair(LogLevel::Info, std::string("one")));
    EXPECT_EQ(got[1], std::make_pair(LogLevel::Warning, std::string("two")));
    EXPECT_EQ(got[2], std::make_pair(LogLevel::Error, std::string("three")));
    EXPECT_EQ(got[3], std::make_pair(LogLevel::Warning, std::string("four")));
}

TEST_F(LogTest, SetSinkReturnsThePreviousSink) {
    int first = 0, second = 0;
    Log::Sink original = Log::SetSink([&](LogLevel, const std::string&) { ++first; });
    // SetSink hands back the sink it replaces, so mine is the one that counts in first.
    Log::Sink mine = Log::SetSink([&](LogLevel, const std::string&) { ++second; });
    Log::Info("x");
    Log::SetSink(mine);  // back to the first sink
    Log::Info("y");
    Log::SetSink(original);
    // "x" went to the second sink and "y" to the first after it was put back, so each saw one
    // line.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(LogTest, MinimumLevelDropsLowerLines) {
    LogCapture cap;
    // The level is a threshold that lets its own level through: Warning and Error lines pass and
    // Info is dropped, for captured lines too.
    Log::SetMinLevel(LogLevel::Warning);
    Log::Info("quiet");
    Log::Warning("loud");
    Log::Error("louder");
    EXPECT_EQ(cap.Count(LogLevel::Info), 0);
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

TEST_F(LogTest, CaptureMatchesExactTextAndLevelOrSubstring) {
    LogCapture cap;
    Log::Error("Missing asset: Prefab/Food/Fries");
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Missing asset: Prefab/Food/Fries"));
    EXPECT_FALSE(cap.Contains(LogLevel::Warning, "Missing asset: Prefab/Food/Fries"));
    // Contains wants the whole text and the right level, while ContainsSubstring takes part of a
    // line and no level.
    EXPECT_FALSE(cap.Contains(LogLevel::Error, "Missing asset"));
    EXPECT_TRUE(cap.ContainsSubstring("Food/Fries"));
    EXPECT_FALSE(cap.ContainsSubstring("Burger"));
    cap.Clear();
    EXPECT_TRUE(cap.Lines().empty());
}

TEST_F(LogTest, NestedCapturesRestoreTheOuterOne) {
    LogCapture outer;
    {
        // The inner capture takes the lines over until its destructor, at the closing brace, gives
        // them back to the outer one. Captures therefore have to end in the reverse order of their
        // creation.
        LogCapture inner;
        Log::Info("inner line");
        EXPECT_TRUE(inner.Contains(LogLevel::Info, "inner line"));
    }
    Log::Info("outer line");
    EXPECT_FALSE(outer.ContainsSubstring("inner line"));
    EXPECT_TRUE(outer.Contains(LogLevel::Info, "outer line"));
}

TEST_F(LogTest, PrefixNamesTheLevel) {
    // The trailing space belongs to the prefix, so the text can follow it directly.
    EXPECT_STREQ(Log::Prefix(LogLevel::Info), "[info] ");
    EXPECT_STREQ(Log::Prefix(LogLevel::Warning), "[warning] ");
    EXPECT_STREQ(Log::Prefix(LogLevel::Error), "[error] ");
}

}  // namespace
}  // namespace fry
