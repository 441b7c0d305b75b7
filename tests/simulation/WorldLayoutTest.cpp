// The world layout file: the shipped one reads cleanly, and each kind of fault is named in the log while the
// other numbers still hold.
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/AssetStore.h"
#include "platform/core/LogCapture.h"
#include "simulation/views/WorldLayout.h"

namespace fry::test {
namespace {

// Feeds layout texts to WorldLayout::Parse, and the shipped file to WorldLayout::Load, then
// compares the numbers and the logged errors. The faulty texts are made from this good one by
// swapping a single piece, so one error and unchanged neighbours show that a fault stays with its
// own entry. Replace looks for exact pieces of this text, so its spacing and number spelling must
// match the search strings in the tests. A LogCapture has to exist before the parse whose errors
// it counts.
constexpr const char* kGood =
    R"({"floorStep": 6, "floorRootZ": 16, "beltEndZ": 13, "yardZ": 7, "truckStep": 3.5,
 "startMachine": [0, 0, 21.3], "createPoint": [0, 0.5, 20.3],
 "startLockPanel": [2.5, 1.5, 23.3], "floorLockPanel": [0, 1.5, 18.75]})";

TEST(WorldLayoutTest, ShippedFileReadsWithoutComplaint) {
    AssetStore assets(AssetStore::DefaultRoot(), nullptr);
    LogCapture cap;
    // The positions are checked only by their order along z, which falls from the start machine
    // down to the yard, so the file can be retuned without touching this test.
    const WorldLayout layout = WorldLayout::Load(assets);
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
    EXPECT_GT(layout.floorStep, 0.f);
    EXPECT_GT(layout.truckStep, 0.f);
    // The belt's end and the yard lie down the lane from the first floor's place, the lock panel's first
    // place beside the start machine up the lane from its floor place.
    EXPECT_LT(layout.beltEndZ, layout.floorRootZ);
    EXPECT_LT(layout.yardZ, layout.beltEndZ);
    EXPECT_GT(layout.startLockPanel.z, layout.floorLockPanel.z);
    // The start machine puts its birds out on the belt's start, between itself and the first floor.
    EXPECT_LT(layout.createPoint.z, layout.startMachine.z);
    EXPECT_GT(layout.createPoint.z, layout.floorRootZ);
}

TEST(WorldLayoutTest, ReadsEveryNumber) {
    LogCapture cap;
    // The second argument only names the source in log messages; the numbers come from the text
    // passed in.
    const WorldLayout layout = WorldLayout::Parse(kGood, "test.json");
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
    EXPECT_FLOAT_EQ(layout.floorStep, 6.f);
    EXPECT_FLOAT_EQ(layout.floorRootZ, 16.f);
    EXPECT_FLOAT_EQ(layout.beltEndZ, 13.f);
    EXPECT_FLOAT_EQ(layout.yardZ, 7.f);
    EXPECT_FLOAT_EQ(layout.truckStep, 3.5f);
    // Places are compared exactly, unlike the single numbers above, so they must arrive just as
    // written.
    EXPECT_EQ(layout.startMachine, Vec3(0.f, 0.f, 21.3f));
    EXPECT_EQ(layout.createPoint, Vec3(0.f, 0.5f, 20.3f));
    EXPECT_EQ(layout.startLockPanel, Vec3(2.5f, 1.5f, 23.3f));
    EXPECT_EQ(layout.floorLockPanel, Vec3(0.f, 1.5f, 18.75f));
}

struct BadCase {
    const char* name;
    std::string text;
    std::string error;
};

// Works on its own copy and changes the first match only. The piece must occur in the text: find
// would otherwise return npos, and replace throws std::out_of_range for that position.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(WorldLayoutTest, BadValuesAreNamedAndLeftAtZero) {
    // The missing case takes out the comma as well, so the text stays valid JSON and the fault is
    // the absent key alone. A quoted 7 is not converted, and null is reported as a wrong value,
    // not as a missing one.
    const BadCase cases[] = {
        {"missing", Replace(kGood, R"("yardZ": 7,)", ""),
         "World layout test.json: yardZ is missing; 0 is used"},
        {"text", Replace(kGood, R"("yardZ": 7)", R"("yardZ": "7")"),
         R"(World layout test.json: yardZ is not a number: "7"; 0 is used)"},
        {"null", Replace(kGood, R"("yardZ": 7)", R"("yardZ": null)"),
         "World layout test.json: yardZ is not a number: null; 0 is used"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so the count of exactly one error does not include those of
        // earlier cases.
        LogCapture cap;
        const WorldLayout layout = WorldLayout::Parse(c.text, "test.json");
        EXPECT_TRUE(cap.Contains(LogLevel::Error, c.error));
        EXPECT_EQ(cap.Count(LogLevel::Error), 1);
        EXPECT_FLOAT_EQ(layout.yardZ, 0.f);
        EXPECT_FLOAT_EQ(layout.floorStep, 6.f);
        EXPECT_EQ(layout.startLockPanel, Vec3(2.5f, 1.5f, 23.3f));
    }
}

TEST(WorldLayoutTest, BadPlacesAreNamedAndLeftAtTheOrigin) {
    // The messages show the value written out again from the parsed JSON, which is why the
    // expected text has no spaces after the commas.
    const BadCase cases[] = {
        {"two numbers", Replace(kGood, "[2.5, 1.5, 23.3]", "[2.5, 1.5]"),
         "World layout test.json: startLockPanel is not [x, y, z]: [2.5,1.5]; 0 is used"},
        {"a text inside", Replace(kGood, "[2.5, 1.5, 23.3]", R"([2.5, "1.5", 23.3])"),
         R"(World layout test.json: startLockPanel is not [x, y, z]: [2.5,"1.5",23.3]; 0 is used)"},
        {"a number", Replace(kGood, "[2.5, 1.5, 23.3]", "23.3"),
         "World layout test.json: startLockPanel is not [x, y, z]: 23.3; 0 is used"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture cap;
        const WorldLayout layout = WorldLayout::Parse(c.text, "test.json");
        EXPECT_TRUE(cap.Contains(LogLevel::Error, c.error));
        EXPECT_EQ(cap.Count(LogLevel::Error), 1);
        // A place is taken whole or not at all: [2.5, "1.5", 23.3] gives (0, 0, 0), not (2.5, 0,
        // 23.3).
        EXPECT_EQ(layout.startLockPanel, Vec3(0.f));
        EXPECT_EQ(layout.floorLockPanel, Vec3(0.f, 1.5f, 18.75f));
    }
}

TEST(WorldLayoutTest, ABrokenFileLeavesEverythingAtZero) {
    // A text cut off before its closing brace, valid JSON that is an array, and no text at all;
    // the three share one message.
    for (const char* text : {"{\"floorStep\": 6", "[6, 16]", ""}) {
        SCOPED_TRACE(text);
        LogCapture cap;
        const WorldLayout layout = WorldLayout::Parse(text, "test.json");
        EXPECT_TRUE(
            cap.Contains(LogLevel::Error, "World layout test.json is not a JSON object; every number is 0"));
        // The first text does hold a floorStep of 6 before it breaks off, yet nothing is kept from
        // a text that fails to parse.
        EXPECT_FLOAT_EQ(layout.floorStep, 0.f);
        EXPECT_FLOAT_EQ(layout.beltEndZ, 0.f);
    }
}

}  // namespace
}  // namespace fry::test
