// Porters and trucks: the porter's round, the hand-over and payment, the truck's trip and queue, and a
// world change in the middle of it all.
#include <algorithm>
#include <vector>

#include "SimulationTestBase.h"
#include "economy/boosts/ADMgr.h"
#include "economy/transport/CarInfo.h"
#include "economy/transport/TruckInfo.h"
#include "simulation/production/ProductionProxy.h"
#include "simulation/views/TruckView.h"
#include "simulation/workers/WorkerProxy.h"

namespace fry::test {
namespace {

// Runs real porters and trucks through engine frames and checks gold, states, loads and truck
// records at chosen moments. Some tests let a porter walk its whole round; others cut in halfway,
// where Load fills its hands and AtTruck puts it in a truck's queue, and ticking frames then
// carries out the hand-over. The helpers reach the current world and the worker list through the
// managers, so Start has to run first. The accessors look up the current world at the call, so a
// reference kept across a world change still names the old world's record.
class WorkerTest : public SimulationTest {
protected:
    static CarInfo& Car() { return *World().carInfo; }
    static TruckInfo& Truck(int i) { return *Car().InfoList()[static_cast<size_t>(i)]; }
    static WorkerProxy* Worker(int i) { return WorkerMgr::Instance().workerList[static_cast<size_t>(i)]; }
    // Puts pieces of the given values into the porter's hands, as the belt would.
    void Load(WorkerProxy* worker, const std::vector<double>& values) {
        // The last value ends on top of the stack and is handed over first: {10, 20, 30} gives 30
        // first.
        for (double v : values) {
            GameObject* go = ObjectPool::Instance().Get("Food", "Food", worker->GetFlyPoint(), false);
            go->GetComponent<ProductionProxy>()->ResetData();
            go->GetComponent<ProductionProxy>()->ContinueMove(v, MachiningType::Cut);
            // The porter's count is separate from the pieces under its fly point, so it must go up
            // once per piece to match them.
            worker->AddCapacity(true);
        }
        worker->RefreshHand();
    }
    // Sends the loaded porter to its truck's queue, as its walk there ends.
    void AtTruck(WorkerProxy* worker, TruckInfo& truck) {
        // Stops a walk still in progress; its end would switch the state again in the middle of
        // the test.
        Engine::Current()->GetTweens().KillAll(&worker->transform());
        worker->targetTruck = &truck;
        // Written straight to the field, so no walk begins, and the switch below stands for the
        // arrival. The target truck must be set before that switch, because it decides which queue
        // the porter joins.
        worker->state = WorkerState::MoveToSubmit;
        worker->SwitchState(WorkerState::WaitTruck);
    }
};

TEST_F(WorkerTest, AFreshWorldHasOnePorterAndItsRoundPaysTheValueOfWhatItCarries) {
    Start([] { Factory().SetStartLevel(1); });
    ASSERT_EQ(WorkerMgr::Instance().workerList.size(), 1u);
    EXPECT_EQ(WorkerMgr::Instance().WorkerCount(), 1);
    EXPECT_EQ(WorkerMgr::Instance().WaiterCount(), 0);
    WorkerProxy* worker = Worker(0);
    // Seeded with the present state, so back() is valid on the first check and a state is added
    // only when it changes.
    std::vector<WorkerState> seen{worker->state};
    double carried = 0.0;
    const double startGold = CurrencyMgr::Instance().Gold();
    ASSERT_TRUE(RunUntil(
        [&] {
            if (worker->state != seen.back()) seen.push_back(worker->state);
            if (worker->state == WorkerState::WaitTruck) {
                // This runs on each frame of the wait, so the sum starts again from zero; the last
                // sum before the payment is the one that stays.
                carried = 0.0;
                for (Transform* t : worker->GetFlyPoint()->Children())
                    carried += t->gameObject().GetComponent<ProductionProxy>()->gain();
            }
            return CurrencyMgr::Instance().Gold() > startGold;
        },
        90.f));
    // Capacity 2 at porter level 1; every piece is worth the start gain.
    EXPECT_EQ(worker->maxCapacity, 2);
    EXPECT_DOUBLE_EQ(carried, 2 * Factory().GetStartGain());
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), startGold + carried);
    // Walk, queue, take (more than once when the storage runs dry), walk, queue at the truck, then back to
    // the belt: the hand-over itself (Submit) begins and ends within one frame.
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(seen[0], WorkerState::MoveToGet);
    EXPECT_EQ(seen[1], WorkerState::Wait);
    EXPECT_EQ(seen[2], WorkerState::Get);
    // Searched for, not indexed, because repeated Wait and Get entries shift its place.
    const auto submit = std::find(seen.begin(), seen.end(), WorkerState::MoveToSubmit);
    ASSERT_NE(submit, seen.end());
    // Guards the two reads after it: with MoveToSubmit at index 4, seen must hold at least 7
    // entries.
    ASSERT_LE(submit + 3, seen.end());
    EXPECT_EQ(*(submit + 1), WorkerState::WaitTruck);
    EXPECT_EQ(*(submit + 2), WorkerState::MoveToGet);
    EXPECT_EQ(worker->curCapacity, 0);
    EXPECT_EQ(worker->GetFlyPoint()->ChildCount(), 0);
}

TEST_F(WorkerTest, APorterFillsTheTruckWhichLeavesAndHandsTheRestOverWhenItIsBackSixSecondsLater) {
    Start([] { NoWorkers(); });
    WorkerMgr::Instance().CreateWorker(true);
    WorkerProxy* worker = Worker(0);
    // A level 1 porter holds 2; the five pieces loaded next need more room.
    worker->maxCapacity = 5;
    Load(worker, {10, 20, 30, 40, 50});
    TruckInfo& truck = Truck(0);
    // Leaves three free places, so 50 + 40 + 30 = 120 is paid now and 20 + 10 = 30 has to wait for
    // the truck's return.
    truck.curCapacity = truck.maxCapacity() - 3;
    const double gold = CurrencyMgr::Instance().Gold();
    AtTruck(worker, truck);
    Seconds(0.4f);
    // The top three went (50, 40, 30); the truck is full and on its way.
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + 120.0);
    EXPECT_EQ(worker->curCapacity, 2);
    EXPECT_EQ(worker->state, WorkerState::WaitTruck);
    EXPECT_FALSE(truck.canSubmit());
    EXPECT_TRUE(View().carView.viewList[0].IsMoving());
    // Together with the 0.4 s above this makes 5.8 s, just short of the six-second trip, so
    // nothing more may have been paid yet.
    Seconds(5.4f);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + 120.0);
    ASSERT_TRUE(RunUntil([&] { return worker->curCapacity == 0; }, 1.f));
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + 150.0);
    // The truck comes back empty, so its load is just the two pieces that were left over.
    EXPECT_EQ(truck.curCapacity, 2);
    EXPECT_TRUE(truck.waitList.empty());
    EXPECT_EQ(worker->state, WorkerState::MoveToGet);
}

TEST_F(WorkerTest, DoubleGainPaysTwiceAndTheMoneyTextShowsTheSumWithX2) {
    Start([] { NoWorkers(); });
    WorkerMgr::Instance().CreateWorker(true);
    WorkerProxy* worker = Worker(0);
    Load(worker, {50, 70});
    // Set after the pieces got their values but before the hand-over, so the doubling has to come
    // from the payment: (50 + 70) * 2 = 240. The text keeps the plain sum, 120, and adds the
    // factor.
    ADMgr::Instance().doubleOpen = true;
    const double gold = CurrencyMgr::Instance().Gold();
    AtTruck(worker, Truck(0));
    Seconds(0.4f);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), gold + 240.0);
    Text* label = nullptr;
    for (Text* t : engine->GetScene().FindObjectsOfType<Text>(false))
        if (t->gameObject().Name() == "txtMoney") label = t;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "+120  X2");
}

TEST_F(WorkerTest, APorterWhoseTruckIsLockedDeliversToTheFirstUnlockedTruckAtTheDock) {
    Start([] { NoWorkers(); });
    WorkerMgr::Instance().CreateWorker(true);
    WorkerMgr::Instance().CreateWorker(true);
    WorkerProxy* second = Worker(1);
    ASSERT_EQ(second->Index(), 1);
    Load(second, {5});
    Engine::Current()->GetTweens().KillAll(&second->transform());
    // Puts the porter at the end of its taking without queuing at the belt; the switch to
    // MoveToSubmit is the step that picks the truck.
    second->state = WorkerState::Get;
    second->SwitchState(WorkerState::MoveToSubmit);
    EXPECT_EQ(second->targetTruck, &Truck(0));
}

TEST_F(WorkerTest, ThePorterLevelAddsAPorterEveryFiveLevelsAndOnlyOnce) {
    Start();
    // Level 6 is the first past a full five levels and brings the second porter; level 7 lies in
    // the same five and must not bring a third.
    Send::SendMsg(UpgradeWorkerMsg{6});
    EXPECT_EQ(WorkerMgr::Instance().workerList.size(), 2u);
    EXPECT_EQ(WorkerMgr::Instance().WorkerCount(), 2);
    Send::SendMsg(UpgradeWorkerMsg{7});
    EXPECT_EQ(WorkerMgr::Instance().workerList.size(), 2u);
}

TEST_F(WorkerTest, ATruckOnItsTripWhenTheWorldChangesEndsItOnItsOwnRecordAndLeavesTheNextWorldsAlone) {
    Start([] { NoWorkers(); });
    // Held by reference, because after the change Truck(0) would give the truck of world 2.
    TruckInfo& oldTruck = Truck(0);
    oldTruck.AddCapacity(oldTruck.maxCapacity());  // full: it drives away
    ASSERT_FALSE(oldTruck.canSubmit());
    Seconds(1.f);
    TruckInfo& next = *WorldMgr::Instance().GetWorldInfo(2)->carInfo->InfoList()[0];
    // A mark on the next world's truck: if the old trip ended on this record, the load would drop
    // to 0.
    next.curCapacity = 1;
    Send::SendMsg(ChangeWorldMsg{2});
    EXPECT_EQ(oldTruck.curCapacity, 0);
    EXPECT_TRUE(oldTruck.canSubmit());
    // Longer than a whole trip, so a timer left over from the old world would have fired by now.
    Seconds(7.f);
    EXPECT_EQ(next.curCapacity, 1);
    EXPECT_TRUE(next.canSubmit());
    EXPECT_FALSE(View().carView.viewList[0].IsMoving());
    EXPECT_NEAR(View().carView.viewList[0].modelRoot->LocalPosition().z, TruckView::waitZ, 1e-4f);
}

TEST_F(WorkerTest, AWorldChangeAndBackLeavesNoStrayPieceWorkerOrTrip) {
    Start([] {
        UnlockFloors(2);
        Factory().SetStartLevel(5);
    });
    Seconds(40.f);
    ASSERT_GT(LivePieces(), 0);
    Send::SendMsg(ChangeWorldMsg{2});
    EXPECT_EQ(LivePieces(), 0);
    EXPECT_EQ(WorldMgr::Instance().CurWorldID(), 2);
    Send::SendMsg(ChangeWorldMsg{1});
    EXPECT_EQ(LivePieces(), 0);
    ASSERT_EQ(WorkerMgr::Instance().workerList.size(), 1u);
    int liveWorkers = 0;
    // Searches the scene and not workerList, so a porter that was dropped from the list but left
    // active is found too.
    for (WorkerProxy* w : engine->GetScene().FindObjectsOfType<WorkerProxy>(false))
        if (w->gameObject().ActiveSelf()) ++liveWorkers;
    EXPECT_EQ(liveWorkers, 1);
    // Both floors are back, each once, and every pooled copy waiting in the pool is inactive and filed once.
    EXPECT_TRUE(View().factoryView.viewList[0].IsBound());
    EXPECT_TRUE(View().factoryView.viewList[1].IsBound());
    EXPECT_FALSE(View().factoryView.viewList[2].IsBound());
    for (const auto& [name, handles] : ObjectPool::Instance().poolDic) {
        std::vector<uint64_t> ids;
        for (ObjectHandle h : handles) {
            ids.push_back(h.id);
            // A handle whose object no longer exists gives null and is passed over here, but its
            // id still takes part in the check for duplicates.
            if (GameObject* go = engine->GetScene().Get(h)) {
                EXPECT_FALSE(go->ActiveSelf()) << name;
            }
        }
        // Sorting puts equal ids side by side, where adjacent_find sees them: 7, 4, 7 becomes 4,
        // 7, 7. A copy filed twice could be handed out to two users at once.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << name << " is filed twice";
    }
    // And production goes on.
    ASSERT_TRUE(RunUntil([&] { return LivePieces() > 0; }, 10.f));
}

}  // namespace
}  // namespace fry::test
