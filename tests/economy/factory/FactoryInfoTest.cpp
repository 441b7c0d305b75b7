// Tests of the start machine, the creation timer and the floor list of a factory.
#include "economy/factory/FactoryInfo.h"

#include <gtest/gtest.h>

#include "../worlds/EconomyTest.h"
#include "economy/boosts/ADMgr.h"
#include "economy/worlds/FarmInfo.h"
#include "platform/core/LogCapture.h"

namespace fry {
namespace {

// Exercises a factory's production: a start machine whose level sets cost, gain and interval, a
// timer that turns frame time into pieces, and floors opened in list order. The fixture starts the
// whole economy, so gold, income and saved keys react to what a test does. Ticks go through
// WorldMgr::Update and reach the factory from there. Tests that set a level directly and then time
// it call RefreshCreateTime first, since the timer runs against createTime.
class FactoryInfoTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        StartEconomy();
    }
    // Runs frames on the world manager; returns the pieces made.
    int Run(int frames, float delta) {
        int made = 0;
        Factory(1).createAction = [&] { ++made; };
        for (int i = 0; i < frames; ++i) {
            Frame(delta);
            WorldMgr::Instance().Update(engine.Time().DeltaTime());
        }
        return made;
    }
};

struct StartCase {
    int level;
    double upgradeCost;
    double gain;
    float createTime;
};

class StartMachineFormulaTest : public FactoryInfoTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartMachineFormulaTest, CostGainAndIntervalFollowTheLevel) {
    const StartCase& c = GetParam();
    FactoryInfo& factory = Factory(1);
    factory.SetStartLevel(c.level);
    factory.RefreshCreateTime();
    EXPECT_EQ(factory.GetStartUpgradeCost(), c.upgradeCost);
    EXPECT_EQ(factory.GetStartGain(), c.gain);
    EXPECT_FLOAT_EQ(factory.createTime, c.createTime);
    // The multiplier is the share taken off the base interval of 3 s: 0.5 at level 20 leaves 1.5
    // s.
    EXPECT_FLOAT_EQ(factory.GetStartMul(), static_cast<float>(c.level) * 0.025f);
}

INSTANTIATE_TEST_SUITE_P(Levels, StartMachineFormulaTest,
                         ::testing::Values(StartCase{0, 8.0, 15.0, 3.0f}, StartCase{1, 22.0, 20.0, 2.925f},
                                           StartCase{2, 41.0, 30.0, 2.85f}, StartCase{3, 65.0, 45.0, 2.775f},
                                           StartCase{10, 373.0, 290.0, 2.25f},
                                           StartCase{19, 1129.0, 965.0, 1.575f},
                                           StartCase{20, 1238.0, 1065.0, 1.5f}));

TEST_F(FactoryInfoTest, ANewFactoryMakesNothingAndItsStartMachineIsFree) {
    FactoryInfo& factory = Factory(1);
    EXPECT_EQ(factory.StartLevel(), 0);
    EXPECT_FLOAT_EQ(factory.createTime, 3.0f);
    // Twenty seconds would be enough for six pieces at 3 s each, so the zero shows that level 0
    // does not produce at all.
    EXPECT_EQ(Run(20, 1.f), 0);

    MsgRecorder rec;
    rec.Listen<SendType::GoldChange, SendType::UnlockStart, SendType::RefreshIncome>();
    factory.UnlockStart();
    EXPECT_EQ(factory.StartLevel(), 1);
    EXPECT_EQ(Prefs().GetInt("World_1_START_LEVEL", 0), 1);
    // The gold is untouched, and no GoldChange is among the recorded messages.
    EXPECT_EQ(Currency().Gold(), 240.0);
    EXPECT_EQ(rec.Ids(), (std::vector<SendType>{SendType::UnlockStart, SendType::RefreshIncome}));
    // Level 1's interval at once, the same as after the next start.
    EXPECT_FLOAT_EQ(factory.createTime, 2.925f);
    Restart();
    EXPECT_EQ(Factory(1).StartLevel(), 1);
    EXPECT_FLOAT_EQ(Factory(1).createTime, 2.925f);
}

TEST_F(FactoryInfoTest, AnUpgradePaysTheOldLevelsCostThenAnnouncesInOrder) {
    FactoryInfo& factory = Factory(1);
    factory.UnlockStart();
    int refreshed = 0;
    factory.refreshStartAnim = [&] { ++refreshed; };
    ASSERT_TRUE(factory.CheckCanUpgradeStart());
    MsgRecorder rec;
    rec.Listen<SendType::GoldChange, SendType::RefreshIncome>();
    rec.Record<AddMissionRateMsg>();
    factory.UpgradeStart();
    // 240 − 22 = 218: the price is that of level 1, taken before the level rises to 2.
    EXPECT_EQ(Currency().Gold(), 218.0);
    EXPECT_EQ(factory.StartLevel(), 2);
    EXPECT_EQ(Prefs().GetInt("World_1_START_LEVEL", 0), 2);
    EXPECT_FLOAT_EQ(factory.createTime, 2.85f);
    EXPECT_EQ(refreshed, 1);
    // RefreshIncome comes last, when the gold is paid and the new level is set, so income is
    // worked out from level 2.
    EXPECT_EQ(rec.Ids(), (std::vector<SendType>{SendType::GoldChange, SendType::AddMissionRate,
                                                SendType::RefreshIncome}));
    const AddMissionRateMsg& mission = *rec.At<AddMissionRateMsg>(1);
    EXPECT_EQ(mission.type, MissionType::UpgradeLine);
    EXPECT_EQ(mission.value, 0);
    // Income follows through RefreshIncome: 7 × 30 / 16.
    EXPECT_DOUBLE_EQ(WorldMgr::Instance().SecondIncome(), 7.0 * 30.0 / 16.0);
    // Level 2 costs 41 to upgrade, so 40 is one short.
    Currency().SetGold(40.0);
    EXPECT_FALSE(factory.CheckCanUpgradeStart());
}

TEST_F(FactoryInfoTest, AtTheTopLevelNoUpgradeIsOfferedWhateverTheGold) {
    FactoryInfo& factory = Factory(1);
    // Level 19 can still be upgraded; 20 is the first level that counts as the maximum.
    factory.SetStartLevel(19);
    EXPECT_FALSE(factory.CheckStartMax());
    factory.SetStartLevel(20);
    Currency().SetGold(1e12);
    EXPECT_TRUE(factory.CheckStartMax());
    EXPECT_FALSE(factory.CheckCanUpgradeStart());
}

TEST_F(FactoryInfoTest, TheTimerCountsTheFrameTimeItIsGivenWhateverTheEnginesClockSays) {
    FactoryInfo& factory = Factory(1);
    factory.SetStartLevel(20);
    factory.RefreshCreateTime();
    int made = 0;
    factory.createAction = [&] { ++made; };
    // The engine's clock stands still (no frame has begun); the tick's own time is what counts.
    WorldMgr::Instance().Update(1.4f);
    EXPECT_FLOAT_EQ(factory.timer, 1.4f);
    // 1.4 + 0.2 = 1.6 s passes the 1.5 s interval of level 20.
    WorldMgr::Instance().Update(0.2f);
    EXPECT_EQ(made, 1);
    World(1).farmInfo->AddCount(false);
    // The farm also counts the time it is handed: one tick of exactly addDuration brings it to its
    // maximum while the engine's clock stands still.
    World(1).farmInfo->Update(World(1).farmInfo->addDuration);
    EXPECT_EQ(World(1).farmInfo->curCount, FarmInfo::MAX_COUNT);
}

TEST_F(FactoryInfoTest, TheTimerMakesOnePieceAtTheIntervalAndDropsTheExcess) {
    FactoryInfo& factory = Factory(1);
    factory.SetStartLevel(20);
    factory.RefreshCreateTime();
    EXPECT_EQ(Run(1, 1.4f), 0);
    EXPECT_EQ(Run(1, 0.2f), 1);
    // The 0.1 s beyond the interval is dropped, so the timer restarts from exactly zero.
    EXPECT_EQ(factory.timer, 0.f);
    // A frame far longer than the interval still makes one piece and keeps nothing of the rest.
    EXPECT_EQ(Run(1, 10.f), 1);
    EXPECT_EQ(factory.timer, 0.f);
    // Had any of the 8.5 s left over from the long frame been kept, these 1.4 s would have
    // completed another piece.
    EXPECT_EQ(Run(1, 1.4f), 0);
}

TEST_F(FactoryInfoTest, WhileTheBoostRunsTheTimerRunsHalfAsFastAgain) {
    FactoryInfo& factory = Factory(1);
    factory.SetStartLevel(20);
    factory.RefreshCreateTime();
    // Init must come before the message, so that the manager is listening when OpenBoost goes out.
    ADMgr::Instance().Init();
    Send::SendMsg(SendType::OpenBoost);
    ASSERT_TRUE(ADMgr::Instance().boostOpen);
    // 1.5 s of interval in 1.0 s of frame time.
    EXPECT_EQ(Run(1, 0.99f), 0);
    // The 1.485 s already counted is thrown away, so the next run shows that 1.0 × 1.5 alone makes
    // a piece; reaching the interval is enough.
    factory.timer = 0.f;
    EXPECT_EQ(Run(1, 1.0f), 1);
}

TEST_F(FactoryInfoTest, LeavingTheWorldResetsTheTimer) {
    FactoryInfo& factory = Factory(1);
    factory.SetStartLevel(20);
    factory.RefreshCreateTime();
    EXPECT_EQ(Run(1, 1.f), 0);
    factory.Clear();
    // Without the reset the two runs would add up to 2 s and pass the 1.5 s interval.
    EXPECT_EQ(Run(1, 1.f), 0);
}

TEST_F(FactoryInfoTest, FloorsAreListedPerWorldInTableOrder) {
    ASSERT_EQ(Factory(1).InfoList().size(), 4u);
    ASSERT_EQ(Factory(3).InfoList().size(), 2u);
    for (int i = 0; i < 4; ++i) {
        // Index numbers run on across worlds, so world 2 begins at row 5, while floorCurIndex
        // starts again from 0 in each world.
        EXPECT_EQ(Factory(2).InfoList()[i]->refFloor().Index, 5 + i);
        EXPECT_EQ(Factory(2).InfoList()[i]->floorCurIndex, i);
    }
    EXPECT_EQ(Factory(1).InfoList()[0]->CurState(), UnlockState::WaitUnlock);
    EXPECT_EQ(Factory(2).InfoList()[0]->CurState(), UnlockState::WaitUnlock);
    EXPECT_EQ(Factory(1).InfoList()[1]->CurState(), UnlockState::Lock);
    // World 3's first floor is row 9, which nothing opens: there is no floor to buy.
    EXPECT_EQ(Factory(3).InfoList()[0]->CurState(), UnlockState::Lock);
    EXPECT_EQ(Factory(3).GetNextFloor(), nullptr);
    Currency().SetGold(1e12);
    // With no next floor the answer is no, however much gold there is.
    EXPECT_FALSE(Factory(3).CheckCanBuy());
}

TEST_F(FactoryInfoTest, AFloorRowOutOfMachineOrderIsReported) {
    auto row = std::make_shared<RefFloor>();
    row->Index = 40;
    row->WorldIndex = 9;
    row->MachiningType = MachiningType::Fry;
    // The row goes into the table before the factory is built, because the constructor collects
    // the floors of its world and checks their order.
    RefFloor::cacheMap.Set(40, row);
    LogCapture cap;
    FactoryInfo factory(9);
    EXPECT_TRUE(
        cap.Contains(LogLevel::Warning,
                     "FactoryInfo: floor row 40 of world 9 is at position 0 but carries Fry; floors are "
                     "opened in list order"));
    // floorCurIndex follows the machining type, so Fry gives 2 although the floor is at position 0
    // of the list.
    EXPECT_EQ(factory.InfoList()[0]->floorCurIndex, 2);
}

TEST_F(FactoryInfoTest, UnlockFloorOpensTheNextPositionAndTellsTheView) {
    FactoryInfo& factory = Factory(1);
    std::vector<int> told;
    factory.unlockAction = [&](int index) { told.push_back(index); };
    // The argument is the position just opened, and the floor after it becomes available: 1 puts
    // position 2 on offer, saved under floor row 3.
    factory.UnlockFloor(1);
    EXPECT_EQ(factory.InfoList()[2]->CurState(), UnlockState::WaitUnlock);
    EXPECT_EQ(Prefs().GetString("Floor_1_3_UNLOCK_STATE", ""), "WaitUnlock");
    // The last position opens nothing and still informs the view; positions past it do nothing.
    factory.UnlockFloor(3);
    factory.UnlockFloor(4);
    LogCapture cap;
    factory.UnlockFloor(-1);
    EXPECT_TRUE(
        cap.Contains(LogLevel::Warning,
                     "FactoryInfo: UnlockFloor for position -1, which no floor has; nothing is opened"));
    // Only positions that hold a floor reach the view; 4 and -1 are absent.
    EXPECT_EQ(told, (std::vector<int>{1, 3}));
    EXPECT_EQ(factory.InfoList()[0]->CurState(), UnlockState::WaitUnlock);
}

TEST_F(FactoryInfoTest, TheNextFloorIsTheLastOneOffered) {
    FactoryInfo& factory = Factory(1);
    // Positions 0 and 2 are now both waiting, and the later one decides which floor is next and
    // what it costs.
    factory.InfoList()[2]->SetToWait();
    EXPECT_EQ(factory.GetNextFloor(), factory.InfoList()[2].get());
    Currency().SetGold(105839.0);
    EXPECT_FALSE(factory.CheckCanBuy());
    Currency().SetGold(105840.0);
    EXPECT_TRUE(factory.CheckCanBuy());
}

TEST_F(FactoryInfoTest, GainsCountTheStartMachineAndTheUnlockedFloors) {
    FactoryInfo& factory = Factory(1);
    factory.SetStartLevel(2);
    // All floors are still closed, so this is the start machine's gain at level 2 alone.
    EXPECT_EQ(factory.GetAllGain(), 30.0);
    factory.InfoList()[0]->SetCurState(UnlockState::Unlock);
    factory.InfoList()[2]->SetCurState(UnlockState::Unlock);
    factory.InfoList()[2]->SetLevel(2);
    // 30 + 10 + (60 + 20 + 2.5·2·1)
    EXPECT_EQ(factory.GetAllGain(), 125.0);
    EXPECT_EQ(factory.GetUnlockCount(), 2);
    // Two of the four floors are open; both checks at the end turn true once the other two are
    // open as well.
    EXPECT_FALSE(factory.CheckRestaurantCanUnlock());
    // The machine gain of a floor does not depend on its state.
    EXPECT_EQ(factory.GetGain(MachiningType::Tomato), 120.0);
    EXPECT_EQ(Factory(3).GetGain(MachiningType::Tomato), 0.0);
    factory.InfoList()[1]->SetCurState(UnlockState::Unlock);
    factory.InfoList()[3]->SetCurState(UnlockState::Unlock);
    EXPECT_TRUE(factory.CheckRestaurantCanUnlock());
    EXPECT_TRUE(factory.CheckUnlockMax());
}

}  // namespace
}  // namespace fry
