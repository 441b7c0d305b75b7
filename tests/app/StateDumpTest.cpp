// Tests of the state dump: its fields in order, a field that waits for its part, and its value format.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/automation/DumpFormat.h"
#include "app/automation/StateDump.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/IFirstRunGuide.h"
#include "economy/worlds/WorldMgr.h"
#include "platform/engine/Engine.h"

namespace fry {
namespace {

// Answers with fixed values, which the dump has to show unchanged as isGuide true and num 2.
class FakeGuide : public IFirstRunGuide {
public:
    bool IsGuide() const override { return true; }
    int GuideNum() const override { return 2; }
};

// Lists the top-level keys in the order in which the JSON object walks them. The expected list is
// not alphabetical, so the test also needs StateDump::Json to keep its keys in the order they were
// added.
std::vector<std::string> Keys(const StateDump::Json& j) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items())
        keys.push_back(key);
    return keys;
}

class AutomationStateDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineConfig cfg;
        cfg.savePath = ":memory:";
        m_engine = std::make_unique<Engine>(cfg);
    }
    // WorldMgr is a singleton that outlives the test, while the guide given to it is a local of
    // the test body. The pointer is cleared here, before m_engine is destroyed, so that nothing
    // later follows it.
    void TearDown() override { WorldMgr::Instance().SetGuide(nullptr); }
    std::unique_ptr<Engine> m_engine;
};

TEST_F(AutomationStateDumpTest, FieldsComeInTheirOrderAndTheGuideWaitsForItsPart) {
    const std::vector<std::string> withoutGuide = {
        "frame",   "time",       "state",  "world",    "gold",  "diamond", "secondIncome", "worlds",
        "factory", "restaurant", "car",    "missions", "boost", "double",  "fly",          "offlineDate",
        "windows", "loading",    "agents", "pieces",   "goods", "ads"};
    // With no guide set the key is left out altogether; it is not written as null.
    EXPECT_EQ(Keys(StateDump::Build(*m_engine)), withoutGuide);

    FakeGuide guide;
    WorldMgr::Instance().SetGuide(&guide);
    const StateDump::Json dump = StateDump::Build(*m_engine);
    std::vector<std::string> withGuide = withoutGuide;
    // Index 16 is the place of "windows", so the guide goes between "offlineDate" and "windows".
    withGuide.insert(withGuide.begin() + 16, "guide");
    EXPECT_EQ(Keys(dump), withGuide);
    EXPECT_EQ(dump["guide"], StateDump::Json({{"isGuide", true}, {"num", 2}}));
}

// Two frames of 0.25 s make 0.5 s. Both numbers are exact in binary, as is 1234.5, so plain
// equality is enough.
TEST_F(AutomationStateDumpTest, ReadsTheLiveValuesOnOneLine) {
    CurrencyMgr::Instance().SetGold(1234.5);
    m_engine->Frame(0.25f);
    m_engine->Frame(0.25f);
    const std::string line = StateDump::Line(*m_engine);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find(": "), std::string::npos);  // compact
    const StateDump::Json dump = StateDump::Json::parse(line);
    EXPECT_EQ(dump["frame"], 2);
    EXPECT_EQ(dump["time"], 0.5);
    EXPECT_EQ(dump["gold"], 1234.5);
    // No world is bound without the game's start-up: no piece to place.
    EXPECT_TRUE(dump["goods"].is_null());
}

// A float widened to double would print 0.1f as 0.10000000149011612; the dump must give the short
// form that the float itself needs. JSON has no NaN or infinity, so these become null.
TEST(AutomationDumpFormatTest, FloatsAreWrittenAtTheirOwnPrecision) {
    EXPECT_EQ(DumpFormat::Float(0.1f).dump(), "0.1");
    EXPECT_EQ(DumpFormat::Float(180.f).dump(), "180.0");
    EXPECT_EQ(DumpFormat::Float(-2.5e-3f).dump(), "-0.0025");
    EXPECT_TRUE(DumpFormat::Float(std::nanf("")).is_null());
    EXPECT_TRUE(DumpFormat::Float(INFINITY).is_null());
    EXPECT_TRUE(DumpFormat::Number(std::nan("")).is_null());
    EXPECT_EQ(DumpFormat::Vector(Vec3(1.f, 0.2f, -3.f)).dump(), "[1.0,0.2,-3.0]");
    EXPECT_EQ(DumpFormat::Vector(Vec2(270.f, 480.5f)).dump(), "[270.0,480.5]");
}

// Amount returns text. Ten million is still written out in full, while 1e20 goes to exponent form
// although it is whole.
TEST(AutomationDumpFormatTest, AmountsAreWholeWithoutADecimalPoint) {
    EXPECT_EQ(DumpFormat::Amount(40.0), "40");
    EXPECT_EQ(DumpFormat::Amount(10000000.0), "10000000");
    EXPECT_EQ(DumpFormat::Amount(-3.0), "-3");
    EXPECT_EQ(DumpFormat::Amount(1065.5), "1065.5");
    EXPECT_EQ(DumpFormat::Amount(1e20), "1e+20");
    EXPECT_EQ(DumpFormat::Amount(std::nan("")), "null");
}

TEST(AutomationDumpFormatTest, ColoursAreHexWithAlpha) {
    struct Case {
        Color color;
        const char* hex;
    };
    // Each channel is clamped to 0..1, scaled to 255 and rounded: 0.5 gives 127.5, so 128 or 80 in
    // hex, and 0.25 gives 63.75, so 64 or 40 in hex. A NaN channel counts as 0.
    const Case cases[] = {
        {{1.f, 1.f, 1.f, 1.f}, "#FFFFFFFF"},           {{0.f, 0.f, 0.f, 0.f}, "#00000000"},
        {{1.f, 0.5f, 0.f, 0.25f}, "#FF800040"},        {{2.f, -1.f, 0.2f, 1.f}, "#FF0033FF"},  // clamped
        {{std::nanf(""), 0.f, 0.f, 1.f}, "#000000FF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DumpFormat::ColorHex(c.color), c.hex);
}

}  // namespace
}  // namespace fry
