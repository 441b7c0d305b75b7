// Tests of the table loader over the asset folder: the start-up tables, their order, missing tables.
#include "framework/refdata/RefDataMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/assets/LocalAssetMgr.h"
#include "framework/core/ISingleton.h"
#include "framework/refdata/RefBoost.h"
#include "framework/refdata/RefFloor.h"
#include "framework/refdata/RefMission.h"
#include "framework/refdata/RefShop.h"
#include "framework/refdata/RefUnits.h"
#include "framework/refdata/RefWorld.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/LogCapture.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Routines.h"
#include "platform/scene/ComponentRegistry.h"

namespace fry {
namespace {

// These tests load real files from the test data folder through the static asset store pointer of
// LocalAssetMgr. Both that pointer and the record maps outlive a test, so SetUp and TearDown reset
// them around each one.
class RefDataMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clear();
        LocalAssetMgr::SetAssetStore(&store);
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the pointer is taken back
        // while the store still exists.
        LocalAssetMgr::SetAssetStore(nullptr);
        Clear();
        ISingleton::DestroyAllForTests();
    }
    static void Clear() {
        RefBoost::cacheMap.Clear();
        RefWorld::cacheMap.Clear();
        RefFloor::cacheMap.Clear();
        RefUnits::cacheMap.Clear();
        RefMission::cacheMap.Clear();
        RefShop::cacheMap.Clear();
    }

    // It must be declared before the store, which is given its address. Members are destroyed in
    // reverse order, so the registry also outlives the store.
    ComponentRegistry registry;
    AssetStore store{FRYLINE_TEST_DATA, &registry};
};

TEST_F(RefDataMgrTest, InitBasicLoadsTheFiveTablesInOrderAndNothingIsPendingAfterwards) {
    LogCapture cap;
    RefDataMgr::Instance().InitBasic();
    std::vector<std::string> starts;
    // rfind with position 0 matches only at the beginning of the line, so this is a prefix test.
    // The second condition leaves out the "end" lines, and what remains is the order in which the
    // loads started.
    for (const LogCapture::Line& l : cap.Lines())
        if (l.text.rfind("LoadTable:<", 0) == 0 && l.text.find("> start ...") != std::string::npos)
            starts.push_back(l.text);
    EXPECT_EQ(starts, (std::vector<std::string>{"LoadTable:<boost> start ...", "LoadTable:<world> start ...",
                                                "LoadTable:<floor> start ...", "LoadTable:<units> start ...",
                                                "LoadTable:<mission> start ..."}));
    // Each load has to take back what it added to the pending count, so zero means that all five
    // have finished.
    EXPECT_EQ(RefDataMgr::pendings, 0);
    EXPECT_EQ(RefBoost::cacheMap.Count(), 3u);
    EXPECT_EQ(RefWorld::cacheMap.Count(), 2u);
    EXPECT_EQ(RefUnits::cacheMap.Count(), 3u);
    EXPECT_EQ(RefMission::cacheMap.Count(), 2u);
    EXPECT_TRUE(cap.Contains(LogLevel::Info, "LoadTable:<units> end !!! cnt:3"));
    ASSERT_NE(RefBoost::GetRef(2), nullptr);
    EXPECT_EQ(RefBoost::GetRef(2)->BoostType, BoostType::Boost_x4);
    EXPECT_FLOAT_EQ(RefBoost::GetRef(2)->Multiple, 4.5f);
    EXPECT_EQ(RefBoost::GetRef(3)->BoostType, BoostType::Boost_x1000);
    EXPECT_EQ(RefWorld::GetRef(2)->Desc, "");
}

TEST_F(RefDataMgrTest, AWindowsTableLoadsCleanly) {
    // floor.txt has "\r\n" line ends and blank lines; its third floor spells the machine "fry".
    LogCapture cap;
    RefDataMgr::Instance().InitBasic();
    std::vector<int32_t> keys;
    for (const auto& entry : RefFloor::cacheMap)
        keys.push_back(entry.first);
    // Floor 3 is missing because this column wants the exact member name "Fry". The other rows
    // still load and keep their order.
    EXPECT_EQ(keys, (std::vector<int32_t>{1, 2, 4}));
    const RefFloor& last = **RefFloor::cacheMap.Find(4);
    EXPECT_EQ(last.MachiningType, MachiningType::Tomato);
    EXPECT_DOUBLE_EQ(last.BasePrice, 25000.0);
    EXPECT_DOUBLE_EQ((*RefFloor::cacheMap.Find(2))->BasePrice, 1000.0);
    // The first record is row 3, so floors 1 and 2 are rows 3 and 4, the dropped floor is row 5
    // and floor 4 is row 6. The blank lines took no number.
    EXPECT_EQ(last.line, 6);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "floor表第5行解析错误 字段填写错误或是枚举不存在或是存在空行"));
    EXPECT_TRUE(cap.Contains(LogLevel::Info, "LoadTable:<floor> end !!! cnt:3"));
}

TEST_F(RefDataMgrTest, AMissingTableIsLoggedAndLeavesItsRecordsEmpty) {
    LogCapture cap;
    // The test data has no shop table. The load still runs to its "end" message with a count of 0
    // and settles the pending count, so a missing file cannot leave a caller waiting.
    RefDataMgr::LoadGeneric<int32_t, RefShop>(RefShop::cacheMap);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Failed Load_RefData from refdata/shop"));
    EXPECT_TRUE(cap.Contains(LogLevel::Info, "LoadTable:<shop> end !!! cnt:0"));
    EXPECT_EQ(RefShop::cacheMap.Count(), 0u);
    EXPECT_EQ(RefDataMgr::pendings, 0);
}

TEST_F(RefDataMgrTest, TheRoutineFormsEndAtOnceBecauseAssetsAnswerAtOnce) {
    Routines routines;
    LogCapture cap;
    const RoutineHandle load =
        routines.Start(RefDataMgr::Co_LoadGeneric<int32_t, RefUnits>(RefUnits::cacheMap));
    // The handle is already finished when Start returns, so the records can be checked without
    // stepping the routines.
    EXPECT_FALSE(routines.IsRunning(load));
    EXPECT_EQ(RefUnits::cacheMap.Count(), 3u);
    const RoutineHandle init = routines.Start(RefDataMgr::Instance().Co_Init());
    EXPECT_FALSE(routines.IsRunning(init));
    // Without this check the subtraction below would wrap around on a short log, as size() is
    // unsigned.
    ASSERT_GE(cap.Lines().size(), 2u);
    // The start and end messages must be the last two lines, which shows that Co_Init logs nothing
    // between them.
    EXPECT_EQ(cap.Lines()[cap.Lines().size() - 2].text, "RefDataMgr Init Start!!!");
    EXPECT_EQ(cap.Lines().back().text, "RefDataMgr Init End!!!");
}

// Init needs a running Engine to carry its routine. The inner block gives it one, and leaving the
// block destroys that engine, so the second Init runs without any and must report an error
// instead. This is a plain TEST with no fixture, so it destroys the singletons itself.
TEST(RefDataMgrEngineTest, InitRunsItsLoadsAsARoutineOfTheEngine) {
    {
        EngineConfig cfg;
        cfg.savePath = ":memory:";
        cfg.assetRoot = FRYLINE_TEST_DATA;
        Engine engine(cfg);
        LogCapture cap;
        RefDataMgr::Instance().Init();
        EXPECT_TRUE(cap.Contains(LogLevel::Info, "RefDataMgr Init Start!!!"));
        EXPECT_TRUE(cap.Contains(LogLevel::Info, "RefDataMgr Init End!!!"));
        // A count of zero shows that the routine ended inside Init and was not left for a later
        // frame.
        EXPECT_EQ(engine.GetRoutines().Count(), 0);
    }
    LogCapture cap;
    RefDataMgr::Instance().Init();
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "RefDataMgr Init: no engine to run the table loads on"));
    ISingleton::DestroyAllForTests();
}

}  // namespace
}  // namespace fry
