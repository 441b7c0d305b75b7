// Tests of the analytics side of the facade: the parameter-count error, the floor-unlock event, and where
// events go (memory for an in-memory save store, analytics.jsonl beside a save file) with their UTC stamps.
#include "sdk/SDKBundle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/core/ISingleton.h"
#include "platform/core/LogCapture.h"
#include "platform/engine/Engine.h"
#include "sdk/AnalyticsLog.h"

namespace fry {
namespace {

// The two spaces after "than" belong to the expected text; tidying them here would make the
// comparison fail.
constexpr const char* kTooMany = "Event Error: More than  4 events count, please use other methods!";
// 2025-12-17 19:33:20.250 UTC
constexpr int64_t kNow = 1'766'000'000'250;

class SDKBundleTest : public ::testing::Test {
protected:
    // Singletons such as the log outlive a single test. Destroying them here keeps the events of
    // one test out of the counts of the next; the engine, local to each test, is already gone by
    // then.
    void TearDown() override { ISingleton::DestroyAllForTests(); }
};

TEST_F(SDKBundleTest, FourParametersAreFineAndFiveAreLoggedButStillSent) {
    EngineConfig cfg;
    cfg.savePath = ":memory:";
    Engine engine(cfg);
    // Created after the engine, so messages logged while the engine starts do not enter the count.
    LogCapture cap;
    SDKBundle::TrackCustomEvent("Four", {"a", "b", "c", "d"});
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
    SDKBundle::TrackCustomEvent("Five", {"a", "b", "c", "d", "e"});
    EXPECT_TRUE(cap.Contains(LogLevel::Error, kTooMany));
    const auto& events = AnalyticsLog::Instance().Events();
    // Both events are there: the error about five parameters is only a warning to the caller, and
    // the event keeps all five.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["name"], "Five");
    EXPECT_EQ(events[1]["kind"], "custom");
    EXPECT_EQ(events[1]["params"].size(), 5u);
}

TEST_F(SDKBundleTest, TheFloorUnlockEventCarriesBothIndicesAsTextWithAUtcStamp) {
    EngineConfig cfg;
    cfg.savePath = ":memory:";
    Engine engine(cfg);
    engine.Clock().SetFixed(kNow);
    // Two different numbers, so swapped indices would be noticed.
    SDKBundle::TrackUnlockFloor(2, 13);
    ASSERT_EQ(AnalyticsLog::Instance().Events().size(), 1u);
    const auto& e = AnalyticsLog::Instance().Events()[0];
    EXPECT_EQ(e["name"], "Unlock_Floor");
    EXPECT_EQ(e["params"], nlohmann::ordered_json::array({"2", "13"}));
    EXPECT_EQ(e["time"], "2025-12-17T19:33:20.250Z");
    // The same instant as the text stamp above, with the 250 ms kept in both.
    EXPECT_EQ(e["utcMillis"], kNow);
    EXPECT_EQ(AnalyticsLog::TargetPath(), "");
}

TEST_F(SDKBundleTest, WithASaveFileEventsAreAppendedAsJsonLinesBesideIt) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("fry_sdk_" + std::to_string(::getpid()));
    // Events are appended, so lines left by an earlier run would spoil the count below.
    std::filesystem::remove_all(dir);
    {
        // The engine lives only in this block, so it has shut down before the file is read.
        EngineConfig cfg;
        cfg.savePath = (dir / "prefs.db").string();
        Engine engine(cfg);
        engine.Clock().SetFixed(kNow);
        SDKBundle::TrackDesignEvent("ad_Offline_Reward_BtnClick");
        // Moves the stamp of the second event from 20.250 to 21.750 seconds.
        engine.Clock().Advance(1500);
        SDKBundle::TrackCustomEvent("Unlock_Floor", {"1", "0"});
        EXPECT_EQ(AnalyticsLog::TargetPath(), (dir / "analytics.jsonl").string());
        // With a file to write to, nothing is kept in memory as well.
        EXPECT_TRUE(AnalyticsLog::Instance().Events().empty());
    }
    std::ifstream file(dir / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    // Each line has to be a complete JSON value by itself, otherwise the parser throws and the
    // test fails.
    for (std::string line; std::getline(file, line);)
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "design");
    EXPECT_EQ(lines[0]["name"], "ad_Offline_Reward_BtnClick");
    // A design event leaves the key out instead of writing an empty list.
    EXPECT_FALSE(lines[0].contains("params"));
    EXPECT_EQ(lines[1]["time"], "2025-12-17T19:33:21.750Z");
    EXPECT_EQ(lines[1]["params"], nlohmann::json::array({"1", "0"}));
    std::filesystem::remove_all(dir);
}

TEST_F(SDKBundleTest, WithoutAnEngineEventsAreKeptInMemory) {
    // No engine is created in this test, so there is no save path to derive a file from and the
    // event must still not be lost.
    SDKBundle::TrackDesignEvent("early");
    EXPECT_EQ(AnalyticsLog::Instance().EventNames(), std::vector<std::string>{"early"});
}

}  // namespace
}  // namespace fry
