// Tests of the worlds: first run, saved states, purchase, income, the restaurant opening, world changes.
#include "economy/worlds/WorldMgr.h"

#include <gtest/gtest.h>

#include "EconomyTest.h"
#include "platform/core/LogCapture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fry {
namespace {

// Drives the world manager through whole economy sessions and checks worlds, buildings, messages
// and saved keys against hand-worked values. A test first puts any saved values into Prefs,
// because StartEconomy reads them; it then acts through Send or directly on a building and reads
// the result back from the same objects. The current world is shared state: messages reach its
// buildings alone, and a world change resets what was only in memory. LogCapture and MsgRecorder
// have to exist before the step they observe, since they hold only what arrives during their
// lifetime.
class WorldMgrTest : public EconomyTest {};

// With an empty save, world 1 starts Unlock, world 2 WaitUnlock and world 3 Lock. Because none of
// this is written, the second start has to arrive at the same states again from the empty save.
TEST_F(WorldMgrTest, FirstRunPlaysWorldOneWithWorldTwoOfferedAndWritesNothing) {
    StartEconomy();
    WorldMgr& mgr = WorldMgr::Instance();
    EXPECT_EQ(mgr.CurWorldID(), 1);
    ASSERT_EQ(mgr.InfoDic().Count(), 3u);
    EXPECT_EQ(World(1).State(), UnlockState::Unlock);
    EXPECT_EQ(World(2).State(), UnlockState::WaitUnlock);
    EXPECT_EQ(World(3).State(), UnlockState::Lock);
    EXPECT_EQ(World(1).balanceMul, 7.0);
    EXPECT_EQ(mgr.SecondIncome(), 0.0);
    // Every record read its keys; the start values stay in memory until the player changes something.
    EXPECT_EQ(Keys(), std::vector<std::string>{});
    // The same after a second start over the untouched save.
    Restart();
    EXPECT_EQ(World(2).State(), UnlockState::WaitUnlock);
    EXPECT_EQ(Keys(), std::vector<std::string>{});
}

// The saved states are chosen to differ from the first-run ones: world 1 would become Unlock,
// world 2 WaitUnlock and world 3 Lock. All three survive the start, so the first-run rule may fill
// in a state only where the one read is Lock.
TEST_F(WorldMgrTest, OnlyALockedStartStateIsReplaced) {
    Prefs().SetString("World_1_UNLOCK_STATE", "WaitUnlock");
    Prefs().SetString("World_2_UNLOCK_STATE", "Unlock");
    Prefs().SetString("World_3_UNLOCK_STATE", "WaitUnlock");
    StartEconomy();
    EXPECT_EQ(World(1).State(), UnlockState::WaitUnlock);
    EXPECT_EQ(World(2).State(), UnlockState::Unlock);
    EXPECT_EQ(World(3).State(), UnlockState::WaitUnlock);
}

// State names are matched exactly: lower-case "unlock" is refused, and so is a number such as "2".
// The fallback depends on the world, Unlock for world 1 but Lock for world 3, so the two log texts
// differ in their last part.
TEST_F(WorldMgrTest, ADamagedStateTextIsLoggedAndReadAsTheFirstRunState) {
    Prefs().SetString("World_1_UNLOCK_STATE", "unlock");
    Prefs().SetString("World_3_UNLOCK_STATE", "2");
    LogCapture cap;
    StartEconomy();
    EXPECT_TRUE(
        cap.Contains(LogLevel::Error,
                     "The saved state \"unlock\" under World_1_UNLOCK_STATE is not Lock, WaitUnlock or "
                     "Unlock; Unlock is used"));
    EXPECT_TRUE(cap.Contains(LogLevel::Error,
                             "The saved state \"2\" under World_3_UNLOCK_STATE is not Lock, WaitUnlock or "
                             "Unlock; Lock is used"));
    EXPECT_EQ(World(1).State(), UnlockState::Unlock);
    EXPECT_EQ(World(3).State(), UnlockState::Lock);
    // Falling back does not repair the save; the damaged text stays under its key.
    EXPECT_EQ(Prefs().GetString("World_1_UNLOCK_STATE", ""), "unlock");
}

TEST_F(WorldMgrTest, AStoredWorldIdOutsideTheTableIsLoggedAndWorldOneIsPlayed) {
    Prefs().SetInt("CUR_WORLD_ID", 9);
    // Gold is stored per world. Reading 55 after the start shows that the currency follows the
    // fallback to world 1 and not the stored id 9.
    Prefs().SetString("World_1_Gold", "55");
    LogCapture cap;
    StartEconomy();
    EXPECT_TRUE(cap.Contains(
        LogLevel::Error, "WorldMgr: the saved current world 9 is not in the world table; world 1 is played"));
    EXPECT_EQ(WorldMgr::Instance().CurWorldID(), 1);
    EXPECT_EQ(Currency().Gold(), 55.0);
    // The fallback lives in memory only, so the stored 9 is still there and would be met again at
    // the next start.
    EXPECT_EQ(Prefs().GetInt("CUR_WORLD_ID", 0), 9);
}

TEST_F(WorldMgrTest, WithoutAnyWorldRowTheQueriesAnswerNeutrallyAndNothingCrashes) {
    // The table has to be emptied before StartEconomy, which builds the worlds from it.
    RefWorld::cacheMap.Clear();
    LogCapture cap;
    StartEconomy();
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "WorldMgr: the world table has no world 1 either"));
    WorldMgr& mgr = WorldMgr::Instance();
    // Starts at a value that GetSeat would not give back here, so the -1 found afterwards must
    // have been written through the reference.
    int useIndex = 5;
    EXPECT_EQ(mgr.GetSeat(useIndex), -1);
    EXPECT_EQ(useIndex, -1);
    EXPECT_EQ(mgr.GetUnlockFloorCount(), 0);
    EXPECT_FALSE(mgr.CheckRestaurantUnlock());
    EXPECT_EQ(mgr.GetWaitCar(0), nullptr);
    EXPECT_EQ(mgr.GetTruckByIndex(0), nullptr);
    EXPECT_EQ(mgr.GetCapacity(true, 0), 0);
    // From here on there is no current world for a message or an Update to reach. These calls have
    // no result to compare; the handlers have to return without touching a building.
    Send::SendMsg(UnlockFloorMsg{0});
    Send::SendMsg(SendType::GetChicken);
    mgr.Update(1.f);
    EXPECT_EQ(mgr.SecondIncome(), 0.0);
}

TEST_F(WorldMgrTest, AWorldIsBoughtByReachingItsCostWhichIsNotPaid) {
    StartEconomy();
    EXPECT_EQ(World(2).GetCost(), 10000000.0);
    EXPECT_EQ(World(3).GetCost(), 100000000.0);
    // The limit is inclusive: 9999999 is one short of the cost and fails, while exactly 10000000
    // passes.
    Currency().SetGold(9999999.0);
    EXPECT_FALSE(World(2).CheckCanBuy());
    Currency().SetGold(10000000.0);
    ASSERT_TRUE(World(2).CheckCanBuy());
    MsgRecorder rec;
    rec.Listen<SendType::UnlockWorld, SendType::GoldChange>();
    World(2).Unlock();
    EXPECT_EQ(World(2).State(), UnlockState::Unlock);
    EXPECT_EQ(Prefs().GetString("World_2_UNLOCK_STATE", ""), "Unlock");
    EXPECT_EQ(Currency().Gold(), 10000000.0);
    // The recorder also listens for GoldChange, so a list holding UnlockWorld alone shows that no
    // gold moved, not even away and back.
    EXPECT_EQ(rec.Ids(), std::vector<SendType>{SendType::UnlockWorld});
}

// Income is the world's factor 7 times the summed gains, divided by the length of the cycle. A
// floor adds to both parts, so opening one can lower the income: 7 × 20 / 16 = 8.75 with the start
// alone, but 7 × 30 / 26, about 8.08, once the first floor has added 10 to each.
TEST_F(WorldMgrTest, IncomeIsTheGainOfAWholePieceOverTheDeliveryCycle) {
    StartEconomy();
    Factory(1).UnlockStart();
    // 7 × 20 / (11 + 5)
    EXPECT_DOUBLE_EQ(WorldMgr::Instance().SecondIncome(), 8.75);
    // The first floor (gain 10 at level 1): 7 × 30 / (11 + 15).
    Currency().SetGold(240);
    Factory(1).GetNextFloor()->Unlock();
    EXPECT_DOUBLE_EQ(WorldMgr::Instance().SecondIncome(), 7.0 * 30.0 / 26.0);
    // Start level 3 (gain 45) and floor level 3 (10 + 5·2 + 2.5·3·2 = 35): 7 × 80 / 26.
    Factory(1).SetStartLevel(3);
    // Both levels are set directly, and RefreshIncome is sent before the figure is read again. The
    // gains now sum to 45 + 35 = 80 over an unchanged 26, about 21.5.
    Factory(1).InfoList()[0]->SetLevel(3);
    Send::SendMsg(SendType::RefreshIncome);
    EXPECT_DOUBLE_EQ(WorldMgr::Instance().SecondIncome(), 7.0 * 80.0 / 26.0);
}

TEST_F(WorldMgrTest, TheThirdFloorOpensTheRestaurantInTheSameStepAndOnlyOnce) {
    StartEconomy();
    Currency().SetGold(1e9);
    MsgRecorder rec;
    // The recorder subscribes after StartEconomy, behind the manager's own handler. The manager
    // therefore handles the third UnlockFloor first and sends RestaurantUnlock from inside it,
    // which is why that message is recorded ahead of the floor that caused it. Subscribing earlier
    // would change the expected order.
    rec.Listen<SendType::RestaurantUnlock>();
    rec.Record<UnlockFloorMsg>();
    int yardRefreshes = 0;
    Car(1).refreshAction = [&] { ++yardRefreshes; };
    Factory(1).GetNextFloor()->Unlock();
    Factory(1).GetNextFloor()->Unlock();
    EXPECT_EQ(Restaurant(1).CurState(), UnlockState::Lock);
    // Two open floors are not enough; the condition turns true with the third.
    EXPECT_FALSE(WorldMgr::Instance().CheckRestaurantCanUnlock());
    Factory(1).GetNextFloor()->Unlock();
    EXPECT_EQ(Restaurant(1).CurState(), UnlockState::Unlock);
    EXPECT_TRUE(WorldMgr::Instance().CheckRestaurantUnlock());
    EXPECT_EQ(Prefs().GetString("Restaurant_1_UNLOCK_STATE", ""), "Unlock");
    // The restaurant opened inside the third UnlockFloor delivery.
    EXPECT_EQ(rec.Ids(), (std::vector<SendType>{SendType::UnlockFloor, SendType::UnlockFloor,
                                                SendType::RestaurantUnlock, SendType::UnlockFloor}));
    // The fourth floor meets the condition too, but the restaurant is already open and must not be
    // announced again. The yard, in contrast, refreshes for each of the four floors.
    Factory(1).GetNextFloor()->Unlock();
    EXPECT_EQ(rec.Count(SendType::RestaurantUnlock), 1);
    EXPECT_EQ(yardRefreshes, 4);
    EXPECT_EQ(WorldMgr::Instance().GetUnlockFloorCount(), 4);
    EXPECT_EQ(Factory(1).GetNextFloor(), nullptr);
}

TEST_F(WorldMgrTest, AWorldChangeDropsTheOldWorldsRunTimeStateAndKeepsItsSavedState) {
    // Listening begins before StartEconomy, so the single RefreshWorld counted later also shows
    // that the start itself sends none.
    MsgRecorder rec;
    rec.Listen<SendType::RefreshWorld>();
    StartEconomy();
    Currency().SetGold(1e9);
    Currency().SetDiamond(100);
    Factory(1).UnlockStart();
    for (int i = 0; i < 3; ++i)
        Factory(1).GetNextFloor()->Unlock();
    // A seat, a second truck and a truck level are changed here so that the final checks have
    // saved values which differ from the first-run ones.
    Restaurant(1).InfoList()[0]->Unlock();
    Car(1).InfoList()[1]->Unlock();
    Car(1).InfoList()[0]->Upgrade();

    // Run-time state: stored pieces, queued carriers, a chair in use, truck loads, caught chickens.
    FakeCarrier& worker = NewCarrier(WorkerState::MoveToGet);
    FakeCarrier& waiter = NewCarrier(WorkerState::MoveToGet);
    FakeCarrier& porter = NewCarrier(WorkerState::Submit);
    // This reference, like truck0 below, is used again after two world changes. The reset
    // therefore has to empty the existing objects in place; building new ones would leave both
    // references dangling.
    BeltInfo& belt = Factory(1).beltInfo();
    belt.AddSaveCapacity(false, nullptr);
    belt.AddSaveCapacity(true, nullptr);
    belt.AddWait(false, &worker, nullptr);
    belt.AddWait(true, nullptr, &waiter);
    belt.SetGetting(false, true);
    Restaurant(1).InfoList()[0]->SetUse(1, true);
    TruckInfo& truck0 = *Car(1).InfoList()[0];
    truck0.AddWait(&porter);
    truck0.AddCapacity(2);
    Send::SendMsg(SendType::GetChicken);
    Factory(1).timer = 1.f;
    // Kept for an exact comparison at the end: the same saved levels must give the same figure
    // once world 1 is current again.
    const double income = WorldMgr::Instance().SecondIncome();

    Send::SendMsg(ChangeWorldMsg{2});
    EXPECT_EQ(WorldMgr::Instance().CurWorldID(), 2);
    EXPECT_EQ(Prefs().GetInt("CUR_WORLD_ID", 0), 2);
    EXPECT_EQ(rec.Count(SendType::RefreshWorld), 1);
    // No factory start has been unlocked in world 2, so it earns nothing.
    EXPECT_EQ(WorldMgr::Instance().SecondIncome(), 0.0);

    // The state is read only after coming back, so these checks hold whether the reset happens on
    // leaving a world or on entering one.
    Send::SendMsg(ChangeWorldMsg{1});
    EXPECT_EQ(belt.GetSaveCount(false), 0);
    EXPECT_EQ(belt.GetSaveCount(true), 0);
    EXPECT_TRUE(belt.rawWaitList.empty());
    EXPECT_TRUE(belt.cookedWaitList.empty());
    EXPECT_FALSE(belt.isRawGetting);
    EXPECT_EQ(Restaurant(1).InfoList()[0]->GetUseIndex(), 0);
    EXPECT_EQ(truck0.curCapacity, 0);
    EXPECT_TRUE(truck0.waitList.empty());
    EXPECT_EQ(World(1).farmInfo->curCount, FarmInfo::MAX_COUNT);
    EXPECT_EQ(Factory(1).timer, 0.f);
    // Saved state is untouched.
    EXPECT_EQ(Factory(1).StartLevel(), 1);
    EXPECT_EQ(Factory(1).GetUnlockCount(), 3);
    EXPECT_EQ(Restaurant(1).CurState(), UnlockState::Unlock);
    EXPECT_EQ(Restaurant(1).GetUnlockSeatCount(), 1);
    EXPECT_EQ(truck0.Level(), 2);
    EXPECT_EQ(Car(1).InfoList()[1]->State(), UnlockState::Unlock);
    EXPECT_EQ(WorldMgr::Instance().SecondIncome(), income);
}

TEST_F(WorldMgrTest, AChangeToAWorldOutsideTheTableIsRefused) {
    StartEconomy();
    MsgRecorder rec;
    rec.Listen<SendType::RefreshWorld>();
    // One raw piece serves as a marker. A refused change must stop before the reset, which would
    // have emptied the belt, and before the id is saved.
    Factory(1).beltInfo().AddSaveCapacity(false, nullptr);
    LogCapture cap;
    Send::SendMsg(ChangeWorldMsg{7});
    EXPECT_TRUE(
        cap.Contains(LogLevel::Error,
                     "WorldMgr: ChangeWorld to world 7, which is not in the world table; the world stays 1"));
    EXPECT_EQ(WorldMgr::Instance().CurWorldID(), 1);
    EXPECT_FALSE(Has("CUR_WORLD_ID"));
    EXPECT_EQ(Factory(1).beltInfo().GetSaveCount(false), 1);
    EXPECT_TRUE(rec.entries.empty());
}

TEST_F(WorldMgrTest, OnlyTheCurrentWorldAdvances) {
    StartEconomy();
    Factory(1).UnlockStart();
    Factory(2).UnlockStart();
    int made1 = 0, made2 = 0;
    Factory(1).createAction = [&] { ++made1; };
    Factory(2).createAction = [&] { ++made2; };
    Send::SendMsg(SendType::GetChicken);
    Send::SendMsg(SendType::GetChicken);
    // World 2 is not current, so the GetChicken message would not reach it and it is called
    // directly.
    World(2).GetChicken();
    // Both factories keep the interval they were built with (3 s at level 0).
    for (int i = 0; i < 4; ++i) {
        // Four steps of one second pass the 3 s interval once, and a second piece would need six
        // seconds. World 1 has two chickens taken and gets one back, ending at 8. World 2 has one
        // taken and, standing still, also ends at 8.
        Frame(1.0f);
        WorldMgr::Instance().Update(engine.Time().DeltaTime());
    }
    EXPECT_EQ(made1, 1);
    EXPECT_EQ(made2, 0);
    EXPECT_EQ(World(1).farmInfo->curCount, 8);
    EXPECT_EQ(World(2).farmInfo->curCount, 8);
    // A world that is not current does nothing even when asked directly.
    World(2).Update(1.f);
    EXPECT_EQ(made2, 0);
}

TEST_F(WorldMgrTest, TheHandlersReachTheCurrentWorldsBuildings) {
    StartEconomy();
    WorldMgr& mgr = WorldMgr::Instance();
    GameObject* piece = engine.GetScene().CreateGameObject("Food");
    Transform* stacked = nullptr;
    Factory(1).beltInfo().addSaveAction = [&](bool isCooked, Transform* target) {
        EXPECT_TRUE(isCooked);
        stacked = target;
    };
    Send::SendMsg(AddSaveCapacityMsg{true, &piece->transform()});
    EXPECT_EQ(stacked, &piece->transform());
    EXPECT_EQ(Factory(1).beltInfo().GetSaveCount(true), 1);
    // The hook expects a cooked piece and would fail on the raw one added further down, so it is
    // removed first.
    Factory(1).beltInfo().addSaveAction = nullptr;

    FakeCarrier& waiter = NewCarrier();
    // A cooked piece is already stored, so the waiter is sent to Get at once instead of staying in
    // the queue.
    Send::SendMsg(AddWaitMsg{true, nullptr, &waiter});
    EXPECT_EQ(waiter.state, WorkerState::Get);
    // Set by hand, past the recorded switches. The second entry in the list can then only come
    // from CheckWaiterList.
    waiter.state = WorkerState::Wait;
    Send::SendMsg(SendType::CheckWaiterList);
    EXPECT_EQ(waiter.switches.size(), 2u);

    FakeCarrier& worker = NewCarrier();
    Factory(1).beltInfo().AddSaveCapacity(false, nullptr);
    Send::SendMsg(AddWaitMsg{false, static_cast<ICarrier*>(&worker), nullptr});
    EXPECT_EQ(worker.state, WorkerState::Get);

    // The index names the truck just unlocked, and the handler moves the one after it to
    // WaitUnlock. Seats follow the same rule: 0 opens the offer for seat 1.
    Send::SendMsg(UnlockTruckMsg{1});
    EXPECT_EQ(Car(1).InfoList()[2]->State(), UnlockState::WaitUnlock);
    Send::SendMsg(UnlockSeatMsg{0});
    EXPECT_EQ(Restaurant(1).InfoList()[1]->CurState(), UnlockState::WaitUnlock);
    Send::SendMsg(SendType::GetChicken);
    EXPECT_EQ(World(1).farmInfo->curCount, 8);

    EXPECT_EQ(mgr.GetGain(MachiningType::Dusting), 30.0);
    EXPECT_EQ(mgr.GetCapacity(true, 0), 2);
    EXPECT_EQ(mgr.GetCapacity(false, 0), 2);
    // Index 2 answers with the first truck, not with entry 2 of the list, which is only waiting to
    // be unlocked.
    EXPECT_EQ(mgr.GetTruckByIndex(2), Car(1).InfoList()[0].get());
    EXPECT_FALSE(mgr.CheckSaveMax(true));

    // The handlers go with Clear.
    mgr.Clear();
    // World 1 still stands at 8 from the earlier catch. A handler left behind by Clear would take
    // it lower.
    Send::SendMsg(SendType::GetChicken);
    EXPECT_EQ(World(1).farmInfo->curCount, 8);
}

TEST_F(WorldMgrTest, AMalformedMessageIsLoggedAndChangesNothing) {
    StartEconomy();
    LogCapture cap;
    // Typed sends cannot get the shape wrong; what reaches the bus under the wrong id, or bare, is refused.
    Send::Instance().BaseSendMsg(SendType::UnlockFloor, Payload::Empty());
    const UnlockSeatMsg seat{1};
    // BaseSendMsg accepts a payload of another type under this id, so the handler has to compare
    // the type before it reads a field. The log gives the message name, its number and the
    // expected type.
    Send::Instance().BaseSendMsg(SendType::AddWait, Payload::Of(seat));
    EXPECT_TRUE(
        cap.Contains(LogLevel::Error, "Message UnlockFloor (23): payload missing or not UnlockFloorMsg"));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Message AddWait (31): payload missing or not AddWaitMsg"));
    EXPECT_EQ(Factory(1).InfoList()[1]->CurState(), UnlockState::Lock);
}

}  // namespace
}  // namespace fry
