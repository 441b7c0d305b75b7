// Tests of the missions: the first run, the keys read and written, progress routing by type and state, the
// claim with its rewards (30 and 60 seconds of income, diamonds) and messages, exhausted places and worlds.
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../../support/MsgRecorder.h"
#include "../EconomyTestBase.h"
#include "economy/EconomyMessages.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/missions/IMissionPlaceSource.h"
#include "economy/missions/MissionInfo.h"
#include "economy/missions/MissionMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/ISingleton.h"
#include "framework/refdata/RefMission.h"
#include "framework/refdata/RefWorld.h"
#include "platform/core/LogCapture.h"
#include "platform/prefs/PrefStore.h"

namespace fry {
namespace {

// The HUD's three places, at x = place.
class FakePlaces : public IMissionPlaceSource {
public:
    // A different x for each place lets the claim tests tell from the coins' start which place was
    // asked for; place 2 gives (2, 2, 0).
    Vec3 GetMissionPlace(int missionPlace) const override { return Vec3(float(missionPlace), 2.f, 0.f); }
};

// The fixture table (tests/economy/data/missions/refdata/mission.txt):
//   101 Gold UnlockLine 1 floor 1    201 Gold Sell 10               301 Gold Process 2 machine 1
//   102 Gold UpgradeLine 5 floor 2   202 Diamond UpgradeWorker 3    302 Diamond UnlockCar 1 truck 2
//   103 Diamond UpgradeCar 3 truck 2 203 Gold Sell 5
//   104 Gold Process 3 machine 3
class MissionTest : public test::EconomyTestBase {
protected:
    // The folder is joined by adjacent string literals, so the macro has to expand to a literal.
    MissionTest() : EconomyTestBase(FRYLINE_TEST_DATA "/missions") {}

    void SetUp() override {
        engine.Clock().SetFixed(1'766'000'000'000);
        LoadRefTables<RefWorld, RefMission>();
        // Four rows for place 1, three for place 2 and two for place 3. A fatal failure here keeps
        // the test body from running on an incomplete table.
        ASSERT_EQ(RefMission::cacheMap.Count(), 9u);
    }

    // The start-up order of the three managers. World 1's start machine at level 1 earns 8.75 gold a second
    // (7 × 20 / (11 + 5)).
    void Start(bool withIncome = true) {
        // The level has to be saved before WorldMgr starts and reads it. Without it there is no
        // income, and gold claims pay nothing.
        if (withIncome) engine.Prefs().SetInt("World_1_START_LEVEL", 1);
        WorldMgr::Instance().Init();
        CurrencyMgr::Instance().Init();
        // Taken after the world and currency managers have started, so that KeysWritten reports
        // what the missions add and not the keys of the other two.
        keysBefore = engine.Prefs().Keys();
        MissionMgr::Instance().Init();
        MissionMgr::Instance().SetMissionPlaceSource(&places);
    }
    static MissionInfo& Mission(int index) {
        // The list belongs to the current world, so the same index finds a different mission after
        // a ChangeWorldMsg. Fetch missions again after switching instead of keeping a reference.
        for (MissionInfo* m : MissionMgr::Instance().GetMissionList())
            if (m->refMission().Index == index) return *m;
        ADD_FAILURE() << "no mission " << index;
        // A reference has to be returned, so a wrong index yields the first mission; the test is
        // already marked as failed by then.
        return *MissionMgr::Instance().GetMissionList().front();
    }
    static std::map<int, int> Counts() {
        // Comparing the counts of the whole world at once also catches progress that lands on a
        // mission it was not meant for.
        std::map<int, int> counts;
        for (MissionInfo* m : MissionMgr::Instance().GetMissionList())
            counts[m->refMission().Index] = m->CurCount();
        return counts;
    }
    // What the second value means depends on the type: a floor, machine or truck number for most
    // targeted missions, but the amount sold for Sell.
    static void Rate(MissionType type, int target) { Send::SendMsg(AddMissionRateMsg{type, target}); }
    std::vector<std::string> KeysWritten() {
        // Lists keys that did not exist at the snapshot. A key set by the test before Start and
        // then rewritten does not show up here.
        std::vector<std::string> added;
        for (const std::string& k : engine.Prefs().Keys())
            if (std::find(keysBefore.begin(), keysBefore.end(), k) == keysBefore.end()) added.push_back(k);
        return added;
    }

    FakePlaces places;
    std::vector<std::string> keysBefore;
};

TEST_F(MissionTest, AFirstRunShowsTheFirstMissionOfEachPlaceAndWritesOnlyTheirStates) {
    Start();
    MissionMgr& mgr = MissionMgr::Instance();
    // GetPlaceMission counts places from 0, while the saved keys, missionPlace and the messages
    // count from 1. Index 3 is therefore past the last place and gives null.
    ASSERT_NE(mgr.GetPlaceMission(0), nullptr);
    EXPECT_EQ(mgr.GetPlaceMission(0)->refMission().Index, 101);
    EXPECT_EQ(mgr.GetPlaceMission(1)->refMission().Index, 201);
    EXPECT_EQ(mgr.GetPlaceMission(2)->refMission().Index, 301);
    EXPECT_EQ(mgr.GetPlaceMission(3), nullptr);
    EXPECT_EQ(mgr.GetFinishCount(), 0);
    for (int index : {101, 201, 301})
        EXPECT_EQ(Mission(index).State(), MissionState::InUse) << index;
    for (int index : {102, 103, 104, 202, 203, 302})
        EXPECT_EQ(Mission(index).State(), MissionState::CanUse) << index;
    // Level missions start at 1, the others at 0.
    EXPECT_EQ(Counts(),
              (std::map<int, int>{
                  {101, 0}, {102, 1}, {103, 1}, {104, 0}, {201, 0}, {202, 1}, {203, 0}, {301, 0}, {302, 0}}));
    EXPECT_EQ(Mission(302).missionPlace, 3);

    // Every world has every mission; the first of each place is marked in use, and nothing else is written.
    ASSERT_EQ(mgr.InfoDic().Count(), 2u);
    EXPECT_EQ((*mgr.InfoDic().Find(2))[0]->worldIndex, 2);
    std::vector<std::string> written = KeysWritten();
    // Sorting makes the comparison independent of the order in which the store returns its keys.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written,
              (std::vector<std::string>{"Mission_1_101_MISSION_STATE", "Mission_1_201_MISSION_STATE",
                                        "Mission_1_301_MISSION_STATE", "Mission_2_101_MISSION_STATE",
                                        "Mission_2_201_MISSION_STATE", "Mission_2_301_MISSION_STATE"}));
    EXPECT_EQ(engine.Prefs().GetString("Mission_1_201_MISSION_STATE", ""), "InUse");
}

TEST_F(MissionTest, SavedProgressIsReadBack) {
    // Place 1 has moved on to mission 103, which stands at 2 of 3, so it must come back in use and
    // unfinished while 101 stays finished.
    engine.Prefs().SetInt("Mission_1_MISSION_PLACE_1_INDEX", 103);
    engine.Prefs().SetInt("Mission_1_FINISH_COUNT", 2);
    engine.Prefs().SetInt("Mission_1_103_CUR_COUNT", 2);
    engine.Prefs().SetString("Mission_1_103_MISSION_STATE", "InUse");
    engine.Prefs().SetString("Mission_1_101_MISSION_STATE", "Finish");
    Start();
    MissionMgr& mgr = MissionMgr::Instance();
    EXPECT_EQ(mgr.MissionPlace1Index(), 103);
    EXPECT_EQ(mgr.FinishCount(), 2);
    EXPECT_EQ(mgr.GetPlaceMission(0), &Mission(103));
    EXPECT_EQ(Mission(103).CurCount(), 2);
    EXPECT_EQ(Mission(103).State(), MissionState::InUse);
    EXPECT_EQ(Mission(101).State(), MissionState::Finish);
    // World 1's place 1 adds nothing to this number, because its keys were set before the snapshot
    // was taken.
    EXPECT_EQ(KeysWritten().size(), 5u);  // world 1's 201 and 301, world 2's three
}

TEST_F(MissionTest, ACountOrClaimTallyOutOfRangeIsLoggedAndClampedSoCountingOnCannotOverflow) {
    engine.Prefs().SetInt("Mission_1_103_CUR_COUNT", std::numeric_limits<int>::min());
    engine.Prefs().SetInt("Mission_1_102_CUR_COUNT", std::numeric_limits<int>::max());
    engine.Prefs().SetInt("Mission_1_FINISH_COUNT", -7);
    // The capture has to exist before Start, since the saved values are read, and the warnings
    // logged, while the managers initialise.
    LogCapture cap;
    Start();
    EXPECT_EQ(Mission(103).CurCount(), 0);
    // The cap is 1073741824, about half of what an int holds, which leaves plenty of room for
    // further counting.
    EXPECT_EQ(Mission(102).CurCount(), MissionInfo::kMaxCount);
    EXPECT_EQ(MissionMgr::Instance().FinishCount(), 0);
    EXPECT_TRUE(cap.ContainsSubstring(
        "LocalSave: Mission_1_103_CUR_COUNT holds -2147483648, outside 0 to 1073741824; 0 is used"));
    EXPECT_TRUE(cap.ContainsSubstring(
        "LocalSave: Mission_1_FINISH_COUNT holds -7, outside 0 to 2147483647; 0 is used"));
    // The cap applies to the value read from the store and not to later progress: one more makes
    // 1073741825, which still fits an int.
    Mission(102).AddCount(1);
    EXPECT_GT(Mission(102).CurCount(), MissionInfo::kMaxCount);
}

TEST_F(MissionTest, AStateThatIsNotANameIsLoggedAndReadAsNotYetShown) {
    engine.Prefs().SetString("Mission_1_102_MISSION_STATE", "Done!");
    LogCapture cap;
    Start();
    EXPECT_TRUE(cap.Contains(LogLevel::Warning,
                             "MissionInfo: Mission_1_102_MISSION_STATE holds \"Done!\", not a mission state; "
                             "CanUse is used"));
    // The fallback leaves the mission waiting for its place, so it is neither shown nor claimable
    // yet.
    EXPECT_EQ(Mission(102).State(), MissionState::CanUse);
}

// An empty map of added amounts means that no count may change and no refresh may be sent.
struct RouteCase {
    const char* name;
    AddMissionRateMsg rate;
    std::map<int, int> added;  // mission index -> counted amount
};

TEST_F(MissionTest, ProgressIsRoutedByTypeTargetAndState) {
    // Unlock and level missions count even before they are shown, as 302 does here, whereas
    // Process and Sell count only for the mission their place shows. All cases run on one started
    // economy, so progress carries over from case to case; the amounts are small enough that each
    // expected mission can still count when its turn comes.
    const RouteCase cases[] = {
        {"a floor bought counts its unlock mission",
         AddMissionRateMsg{MissionType::UnlockLine, 1},
         {{101, 1}}},
        {"another floor counts nothing", AddMissionRateMsg{MissionType::UnlockLine, 2}, {}},
        {"a floor level counts its level mission before it is shown",
         AddMissionRateMsg{MissionType::UpgradeLine, 2},
         {{102, 1}}},
        {"the start machine is target 0", AddMissionRateMsg{MissionType::UpgradeLine, 0}, {}},
        {"a porter level has no target",
         AddMissionRateMsg{MissionType::UpgradeWorker, std::nullopt},
         {{202, 1}}},
        {"a truck bought", AddMissionRateMsg{MissionType::UnlockCar, 2}, {{302, 1}}},
        {"a truck level", AddMissionRateMsg{MissionType::UpgradeCar, 2}, {{103, 1}}},
        {"a processed piece counts only the shown mission",
         AddMissionRateMsg{MissionType::Process, 1},
         {{301, 1}}},
        {"a processed piece for a mission not shown", AddMissionRateMsg{MissionType::Process, 3}, {}},
        {"sales count the shown mission by the amount, whatever the target",
         AddMissionRateMsg{MissionType::Sell, 4},
         {{201, 4}}},
        {"a sale without its amount is dropped", AddMissionRateMsg{MissionType::Sell, std::nullopt}, {}},
        {"a type that does not exist", AddMissionRateMsg{static_cast<MissionType>(7), 1}, {}},
    };
    Start();
    for (const RouteCase& c : cases) {
        // Counts are compared with those just before the send, because earlier cases have already
        // moved some of them.
        const std::map<int, int> before = Counts();
        test::MsgRecorder bus{SendType::RefreshMissionUI};
        {
            LogCapture quiet;
            Send::SendMsg(c.rate);
        }
        std::map<int, int> expected = before;
        int refreshes = 0;
        for (const auto& [index, amount] : c.added) {
            expected[index] += amount;
            // One refresh is expected for each mission that counted, not for each unit: a sale of
            // 4 adds 4 to mission 201 but sends a single refresh.
            ++refreshes;
        }
        EXPECT_EQ(Counts(), expected) << c.name;
        EXPECT_EQ(bus.Count(SendType::RefreshMissionUI), refreshes) << c.name;
    }
}

TEST_F(MissionTest, ProgressSavesTheCountAndFinishesAtTheTarget) {
    Start();
    Rate(MissionType::Sell, 6);
    // The default of -1 cannot be a real count, so a key that was never written would fail the
    // check.
    EXPECT_EQ(engine.Prefs().GetInt("Mission_1_201_CUR_COUNT", -1), 6);
    EXPECT_EQ(Mission(201).State(), MissionState::InUse);
    EXPECT_FALSE(Mission(201).CheckArriveTarget());
    Rate(MissionType::Sell, 5);
    // The count is not cut off at the target: 6 + 5 gives 11 of 10, and reaching or passing 10
    // finishes the mission.
    EXPECT_EQ(Mission(201).CurCount(), 11);
    EXPECT_EQ(Mission(201).State(), MissionState::Finish);
    EXPECT_EQ(engine.Prefs().GetString("Mission_1_201_MISSION_STATE", ""), "Finish");
    // The second Sell mission was not shown, so it counted nothing.
    EXPECT_EQ(Mission(203).CurCount(), 0);
}

// The place counts from 1, and the gold is the balance after the claim, including the starting
// 240, not the reward alone.
struct ClaimCase {
    int place;
    std::vector<AddMissionRateMsg> progress;
    double gold;
    double diamonds;
    int flyCount;
    CurrencyType currency;
};

TEST_F(MissionTest, AClaimPaysThirtyOrSixtySecondsOfIncomeOrFiveDiamonds) {
    // Income 8.75 per second; gold starts at 240.
    const ClaimCase cases[] = {
        {1, {AddMissionRateMsg{MissionType::UnlockLine, 1}}, 240 + 262.5, 0, 20, CurrencyType::Gold},
        {2, {AddMissionRateMsg{MissionType::Sell, 10}}, 240 + 525, 0, 20, CurrencyType::Gold},
        {3,
         {AddMissionRateMsg{MissionType::Process, 1}, AddMissionRateMsg{MissionType::Process, 1}},
         240 + 525,
         0,
         20,
         CurrencyType::Gold},
    };
    for (const ClaimCase& c : cases) {
        // Each case needs a fresh economy: the managers are destroyed so that Start builds them
        // again, and the keys are deleted so that the previous claim and its gold are not read
        // back. Start then saves the start level anew, since it was deleted too.
        ISingleton::DestroyAllForTests();
        engine.Prefs().DeleteAll();
        Start();
        // The expected rewards rest on this income: 8.75 × 30 = 262.5 for the unlock mission and
        // 8.75 × 60 = 525 for the sale and processing missions.
        ASSERT_DOUBLE_EQ(WorldMgr::Instance().SecondIncome(), 8.75);
        for (const AddMissionRateMsg& rate : c.progress)
            Send::SendMsg(rate);
        // The case's place counts from 1 and the lookup from 0, hence the subtraction.
        MissionInfo* mission = MissionMgr::Instance().GetPlaceMission(c.place - 1);
        ASSERT_EQ(mission->State(), MissionState::Finish);
        test::MsgRecorder bus;
        bus.Record<ShowFlyCoinMsg>();
        mission->GetGain();
        EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), c.gold) << "place " << c.place;
        EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), c.diamonds);
        ASSERT_EQ(bus.Count(SendType::ShowFlyCoin), 1);
        const ShowFlyCoinMsg& fly = *bus.At<ShowFlyCoinMsg>(0);
        EXPECT_EQ(fly.currency, c.currency);
        EXPECT_EQ(fly.start, Vec3(float(c.place), 2.f, 0.f));
        // The number of coins does not follow the amount: 262.5 and 525 gold both send 20.
        EXPECT_EQ(fly.count, c.flyCount);
        EXPECT_FALSE(fly.startIsAnchored);
    }
}

TEST_F(MissionTest, ADiamondClaimPaysFiveWithFiveCoinsAndIsNotWorthAnyIncome) {
    Start();
    // Mission 202 starts at 1 as a level mission, so two messages bring it to its target of 3. The
    // 0 sent along has no effect, since worker missions have no target.
    for (int i = 0; i < 2; ++i)
        Rate(MissionType::UpgradeWorker, 0);  // 202 reaches 3 while still waiting for its place
    Rate(MissionType::Sell, 10);
    // Claiming 201 moves place 2 on to 202, which is already finished and can be claimed at once.
    Mission(201).GetGain();
    MissionInfo* diamondMission = MissionMgr::Instance().GetPlaceMission(1);
    ASSERT_EQ(diamondMission, &Mission(202));
    // Read after the first claim, so the 525 gold it paid is already in the balance and any
    // further gold would show.
    const double gold = CurrencyMgr::Instance().Gold();
    // Created after the first claim so that its flying coins are not recorded; the list below then
    // holds the diamond claim alone.
    test::MsgRecorder bus{SendType::DiamondChange};
    bus.Record<ShowFlyCoinMsg>();
    diamondMission->GetGain();
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 5.0);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold);
    ASSERT_EQ(bus.Ids(), (std::vector<SendType>{SendType::DiamondChange, SendType::ShowFlyCoin}));
    // Stops the test before the next lines dereference the entry.
    ASSERT_NE(bus.At<ShowFlyCoinMsg>(1), nullptr);
    EXPECT_EQ(bus.At<ShowFlyCoinMsg>(1)->currency, CurrencyType::Diamond);
    EXPECT_EQ(bus.At<ShowFlyCoinMsg>(1)->count, 5);
}

TEST_F(MissionTest, AClaimPaysThenMovesThePlaceOnInThisOrder) {
    test::MsgRecorder bus{SendType::GoldChange, SendType::ShowFlyCoin};
    bus.Record<ChangeMissionMsg, ChangeMissionRefreshMsg>();
    Start();
    Rate(MissionType::UnlockLine, 1);
    // The recorder has been listening since before Start, so whatever start-up and progress sent
    // is dropped and only the claim's messages remain.
    bus.Clear();
    Mission(101).GetGain();
    // The reward is paid and shown first, and only then does the place change. The refresh comes
    // last and already carries the new mission.
    EXPECT_EQ(bus.Ids(), (std::vector<SendType>{SendType::GoldChange, SendType::ShowFlyCoin,
                                                SendType::ChangeMission, SendType::ChangeMissionRefresh}));
    EXPECT_EQ(bus.Of<ChangeMissionMsg>()[0].place, 1);
    const ChangeMissionRefreshMsg refresh = bus.Of<ChangeMissionRefreshMsg>()[0];
    EXPECT_EQ(refresh.place, 1);
    EXPECT_EQ(refresh.mission, &Mission(102));

    MissionMgr& mgr = MissionMgr::Instance();
    EXPECT_EQ(mgr.MissionPlace1Index(), 102);
    EXPECT_EQ(mgr.FinishCount(), 1);
    // The new place index and the claim tally are saved during the claim, so a restart would
    // resume at mission 102.
    EXPECT_EQ(engine.Prefs().GetInt("Mission_1_MISSION_PLACE_1_INDEX", 0), 102);
    EXPECT_EQ(engine.Prefs().GetInt("Mission_1_FINISH_COUNT", -1), 1);
    EXPECT_EQ(Mission(102).State(), MissionState::InUse);
    // The claimed mission stays finished, and claiming it again pays nothing.
    EXPECT_EQ(Mission(101).State(), MissionState::Finish);
    bus.Clear();
    Mission(102).GetGain();  // shown but not done
    EXPECT_TRUE(bus.entries.empty());
}

TEST_F(MissionTest, ALevelMissionFinishedBeforeItIsShownIsClaimableWhenItsPlaceReachesIt) {
    Start();
    // The level itself is not sent. Each message adds one, so four of them take the count from its
    // starting 1 to the target of 5.
    for (int level = 2; level <= 5; ++level)
        Rate(MissionType::UpgradeLine, 2);
    EXPECT_EQ(Mission(102).CurCount(), 5);
    EXPECT_EQ(Mission(102).State(), MissionState::Finish);
    Rate(MissionType::UnlockLine, 1);
    test::MsgRecorder bus;
    bus.Record<ChangeMissionRefreshMsg>();
    Mission(101).GetGain();
    MissionInfo* next = MissionMgr::Instance().GetPlaceMission(0);
    ASSERT_EQ(next, &Mission(102));
    // Showing a mission marks it in use only if it is not finished yet; resetting it here would
    // make the player's earlier levels worthless.
    EXPECT_EQ(next->State(), MissionState::Finish);
    EXPECT_EQ(bus.At<ChangeMissionRefreshMsg>(0)->mission, next);
    const double gold = CurrencyMgr::Instance().Gold();
    next->GetGain();
    // A level mission pays 30 seconds of income, like the unlock mission: 30 × 8.75 = 262.5.
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + 262.5);
}

TEST_F(MissionTest, AnExhaustedPlaceShowsNothingMore) {
    Start();
    test::MsgRecorder bus;
    bus.Record<ChangeMissionRefreshMsg>();
    Rate(MissionType::Process, 1);
    Rate(MissionType::Process, 1);
    Mission(301).GetGain();
    Rate(MissionType::UnlockCar, 2);
    Mission(302).GetGain();
    // The index simply moves one past the last mission, 302. The table has no row 303, so the
    // lookup gives null.
    EXPECT_EQ(MissionMgr::Instance().MissionPlace3Index(), 303);
    EXPECT_EQ(MissionMgr::Instance().GetPlaceMission(2), nullptr);
    EXPECT_EQ(MissionMgr::Instance().FinishCount(), 2);
    ASSERT_EQ(bus.Count(SendType::ChangeMissionRefresh), 2);
    EXPECT_EQ(bus.At<ChangeMissionRefreshMsg>(1)->place, 3);
    // The refresh is sent even when nothing follows, so its receivers have to handle a null
    // mission.
    EXPECT_EQ(bus.At<ChangeMissionRefreshMsg>(1)->mission, nullptr);
    // Processing for the place's old mission counts nothing now.
    Rate(MissionType::Process, 1);
    EXPECT_EQ(Mission(301).CurCount(), 2);
}

TEST_F(MissionTest, AClaimWithoutIncomePaysNothingAndWithoutTheHudStartsTheCoinsAtTheOrigin) {
    Start(false);
    // This has to follow Start, which installs the fake places itself.
    MissionMgr::Instance().SetMissionPlaceSource(nullptr);
    Rate(MissionType::UnlockLine, 1);
    test::MsgRecorder bus;
    bus.Record<ShowFlyCoinMsg>();
    Mission(101).GetGain();
    // With no income, 30 seconds are worth 0 and the gold stays at its starting 240, yet the coins
    // still fly.
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 240.0);
    ASSERT_EQ(bus.Count(SendType::ShowFlyCoin), 1);
    EXPECT_EQ(bus.At<ShowFlyCoinMsg>(0)->start, Vec3(0.f));
}

TEST_F(MissionTest, EachWorldKeepsItsOwnPlacesAndClaimedCount) {
    Start();
    Rate(MissionType::UnlockLine, 1);
    Mission(101).GetGain();
    ASSERT_EQ(MissionMgr::Instance().MissionPlace1Index(), 102);

    test::MsgRecorder bus{SendType::ResetMissionUI};
    // The switch reaches the mission manager through the bus; it then loads the places and tally
    // of the new world and asks the UI to reset.
    Send::SendMsg(ChangeWorldMsg{2});
    MissionMgr& mgr = MissionMgr::Instance();
    EXPECT_EQ(bus.Count(SendType::ResetMissionUI), 1);
    EXPECT_EQ(mgr.MissionPlace1Index(), 101);
    EXPECT_EQ(mgr.FinishCount(), 0);
    EXPECT_EQ(mgr.GetPlaceMission(0)->worldIndex, 2);
    EXPECT_EQ(engine.Prefs().GetInt("Mission_2_MISSION_PLACE_1_INDEX", 0), 101);
    // The default of -1 shows that the switch really wrote a 0 for world 2 and that the key is not
    // just absent.
    EXPECT_EQ(engine.Prefs().GetInt("Mission_2_FINISH_COUNT", -1), 0);
    // World 2's sales count for world 2's missions only.
    Rate(MissionType::Sell, 3);
    // Mission now looks in world 2's list. After the switch back, the same index finds world 1's
    // mission, still at 0.
    EXPECT_EQ(Mission(201).CurCount(), 3);

    Send::SendMsg(ChangeWorldMsg{1});
    EXPECT_EQ(mgr.MissionPlace1Index(), 102);
    EXPECT_EQ(mgr.FinishCount(), 1);
    EXPECT_EQ(mgr.GetPlaceMission(0)->worldIndex, 1);
    EXPECT_EQ(Mission(201).CurCount(), 0);
    EXPECT_EQ(bus.Count(SendType::ResetMissionUI), 2);
}

TEST_F(MissionTest, AfterClearTheManagerHearsNothing) {
    Start();
    MissionMgr::Instance().Clear();
    Rate(MissionType::UnlockLine, 1);
    // Clear stops the listening but keeps the missions, which is why 101 can still be found here.
    EXPECT_EQ(Mission(101).CurCount(), 0);
}

}  // namespace
}  // namespace fry
