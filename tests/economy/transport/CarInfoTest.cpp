// Tests of the truck yard: new trucks, the unlock chain, upgrades, choosing a truck, loading, porter levels.
#include "economy/transport/CarInfo.h"

#include <gtest/gtest.h>

#include "../worlds/EconomyTest.h"
#include "platform/core/LogCapture.h"

namespace fry {
namespace {

// Drives world 1's yard through its public calls and checks each effect where it shows: in the
// truck or yard object, in the saved keys and in the order of messages on the bus. SetUp loads the
// tables before it starts the managers, because the yard belongs to a world held by WorldMgr. The
// purchase tests set the diamond balance first, act, and then read the results back. Truck and Car
// look their object up on every call, so they can be used again after Restart has destroyed the
// managers.
class CarInfoTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        StartEconomy();
    }
    // The index is used unchecked, so it must be 0 to 2. A reference kept across Restart would
    // point into destroyed data; call this again instead.
    static TruckInfo& Truck(int index) { return *Car(1).InfoList()[index]; }
};

TEST_F(CarInfoTest, ANewYardHasOneLoadableTruckOneOfferedAndOneSmallPorter) {
    EXPECT_EQ(Truck(0).State(), UnlockState::Unlock);
    EXPECT_EQ(Truck(0).Level(), 1);
    EXPECT_EQ(Truck(0).maxCapacity(), 4);
    EXPECT_TRUE(Truck(0).canSubmit());
    EXPECT_EQ(Truck(1).State(), UnlockState::WaitUnlock);
    EXPECT_EQ(Truck(1).GetUnlockCost(), 10.0);
    EXPECT_FALSE(Truck(1).canSubmit());
    EXPECT_EQ(Truck(2).State(), UnlockState::Lock);
    EXPECT_EQ(Truck(2).Level(), 0);
    EXPECT_EQ(Car(1).PorterLevel(), 1);
    EXPECT_EQ(Car(1).GetPorterCount(), 1);
    EXPECT_EQ(Car(1).GetCapacity(0), 2);
    EXPECT_EQ(Car(1).GetRoundTime(), 11.0);
    // Start values are not written when a yard is made. These keys first appear when the truck
    // changes, as the upgrade and restart test shows.
    EXPECT_FALSE(Has("Truck_1_0_LEVEL"));
    EXPECT_FALSE(Has("Truck_1_0_UNLOCK_STATE"));
}

TEST_F(CarInfoTest, BuyingTheSecondTruckOffersTheThirdAndTheThirdOffersNothing) {
    // 25 diamonds cover both trucks at 10 each: 15 are left after truck 1 and 5 after truck 2.
    Currency().SetDiamond(25);
    ASSERT_TRUE(Truck(1).CheckCanUnlock());
    int drivenIn = 0, refreshed2 = 0;
    Truck(1).unlockAction = [&] { ++drivenIn; };
    Truck(2).refreshAction = [&] { ++refreshed2; };
    MsgRecorder rec;
    // DiamondChange is followed by its id, the other two with their contents. All share one
    // sequence, so the index passed to At is the position in Ids.
    rec.Listen<SendType::DiamondChange>();
    rec.Record<UnlockTruckMsg, AddMissionRateMsg>();
    Truck(1).Unlock();
    EXPECT_EQ(Currency().Diamond(), 15.0);
    EXPECT_EQ(Truck(1).State(), UnlockState::Unlock);
    EXPECT_EQ(Truck(1).Level(), 1);
    EXPECT_EQ(Truck(1).maxCapacity(), 4);
    // Bought and loadable are separate conditions: Unlock leaves canSubmit false until something
    // calls SetCanSubmit(true).
    EXPECT_FALSE(Truck(1).canSubmit());
    EXPECT_EQ(drivenIn, 1);
    EXPECT_EQ(Prefs().GetString("Truck_1_1_UNLOCK_STATE", ""), "Unlock");
    EXPECT_EQ(Prefs().GetInt("Truck_1_1_LEVEL", 0), 1);
    // The offer moves one step along the chain: buying truck 1 turns truck 2 from Lock to
    // WaitUnlock, saves that and refreshes truck 2's own view.
    EXPECT_EQ(Truck(2).State(), UnlockState::WaitUnlock);
    EXPECT_EQ(Prefs().GetString("Truck_1_2_UNLOCK_STATE", ""), "WaitUnlock");
    EXPECT_EQ(refreshed2, 1);
    EXPECT_EQ(rec.Ids(), (std::vector<SendType>{SendType::DiamondChange, SendType::UnlockTruck,
                                                SendType::AddMissionRate}));
    EXPECT_EQ(rec.At<UnlockTruckMsg>(1)->truckIndex, 1);
    EXPECT_EQ(rec.At<AddMissionRateMsg>(2)->type, MissionType::UnlockCar);
    // The mission value is a running total that includes the first truck, not a step of one: 2
    // here and 3 after the next purchase.
    EXPECT_EQ(rec.At<AddMissionRateMsg>(2)->value, 2);

    rec.Clear();
    Truck(2).Unlock();
    EXPECT_EQ(Currency().Diamond(), 5.0);
    // The last truck has none behind it to offer, so no UnlockTruck message goes out, only the
    // payment and the mission.
    EXPECT_EQ(rec.Ids(), (std::vector<SendType>{SendType::DiamondChange, SendType::AddMissionRate}));
    EXPECT_EQ(rec.At<AddMissionRateMsg>(1)->value, 3);
    EXPECT_FALSE(Truck(0).CheckCanUnlock());

    LogCapture cap;
    // A direct call with the last index must end in a warning and not reach past the end of the
    // list.
    Car(1).UnlockTruck(2);
    EXPECT_TRUE(
        cap.Contains(LogLevel::Warning,
                     "CarInfo: UnlockTruck for truck 2, after which there is no truck; nothing is offered"));
}

TEST_F(CarInfoTest, OneUpgradeTakesATruckToSixPieces) {
    // The upgrade costs 5, which leaves 9 - 5 = 4 diamonds.
    Currency().SetDiamond(9);
    int refreshed = 0;
    Truck(0).refreshAction = [&] { ++refreshed; };
    ASSERT_TRUE(Truck(0).CheckCanUpgrade());
    MsgRecorder rec;
    rec.Listen<SendType::DiamondChange>();
    rec.Record<AddMissionRateMsg>();
    Truck(0).Upgrade();
    EXPECT_EQ(Currency().Diamond(), 4.0);
    EXPECT_EQ(Truck(0).Level(), 2);
    EXPECT_EQ(Truck(0).maxCapacity(), 6);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(rec.Last<AddMissionRateMsg>()->type, MissionType::UpgradeCar);
    EXPECT_EQ(rec.Last<AddMissionRateMsg>()->value, 1);
    // With 100 diamonds the price cannot be the reason for the refusal below; level 2 is the
    // truck's top level.
    Currency().SetDiamond(100);
    EXPECT_TRUE(Truck(0).CheckMax());
    EXPECT_FALSE(Truck(0).CheckCanUpgrade());
    // Truck 1 is on offer, so here the balance decides: 4 diamonds against a price of 10.
    Currency().SetDiamond(4);
    EXPECT_FALSE(Truck(1).CheckCanUnlock());
}

TEST_F(CarInfoTest, TheFirstTrucksStartValuesAreSavedWithItsFirstUpgradeAndSurviveARestart) {
    Currency().SetDiamond(5);
    Truck(0).Upgrade();
    EXPECT_EQ(Prefs().GetInt("Truck_1_0_LEVEL", 0), 2);
    // The state is written along with the level although the upgrade did not change it.
    EXPECT_EQ(Prefs().GetString("Truck_1_0_UNLOCK_STATE", ""), "Unlock");
    Restart();
    EXPECT_EQ(Truck(0).Level(), 2);
    EXPECT_EQ(Truck(0).maxCapacity(), 6);
    EXPECT_EQ(Truck(0).State(), UnlockState::Unlock);
    EXPECT_EQ(Truck(1).State(), UnlockState::WaitUnlock);
}

TEST_F(CarInfoTest, ADamagedTruckStateIsReadAsTheFirstRunStateKeepingTheStoredLevel) {
    Prefs().SetString("Truck_1_0_UNLOCK_STATE", "Parked");
    Prefs().SetInt("Truck_1_0_LEVEL", 2);
    Prefs().SetString("Truck_1_2_UNLOCK_STATE", "Parked");
    // The yard takes in the damaged keys during Restart, so the capture has to be open before it.
    LogCapture cap;
    Restart();
    EXPECT_TRUE(
        cap.Contains(LogLevel::Error,
                     "The saved state \"Parked\" under Truck_1_0_UNLOCK_STATE is not Lock, WaitUnlock or "
                     "Unlock; Unlock is used"));
    // The fallback depends on the truck: index 0 becomes Unlock and index 2 becomes Lock. The
    // level is read on its own and stays 2.
    EXPECT_EQ(Truck(0).State(), UnlockState::Unlock);
    EXPECT_EQ(Truck(0).Level(), 2);
    EXPECT_TRUE(Truck(0).canSubmit());
    EXPECT_EQ(Truck(2).State(), UnlockState::Lock);
    // The fallback lives in memory only; reading does not overwrite the damaged text.
    EXPECT_EQ(Prefs().GetString("Truck_1_0_UNLOCK_STATE", ""), "Parked");
}

TEST_F(CarInfoTest, APorterGoesToItsOwnTruckElseTheFirstLoadableOneElseTruckZero) {
    CarInfo& car = Car(1);
    EXPECT_EQ(car.GetWaitCar(0), &Truck(0));
    // Porter 2 with truck 2 locked: the first unlocked truck that can be loaded.
    EXPECT_EQ(car.GetWaitCar(2), &Truck(0));
    Truck(0).SetCanSubmit(false);
    // Truck 0 cannot be loaded and the others are not unlocked, so there is nowhere to wait.
    // Callers of GetWaitCar must expect null.
    EXPECT_EQ(car.GetWaitCar(2), nullptr);
    EXPECT_EQ(WorldMgr::Instance().GetWaitCar(2), nullptr);
    // GetTruckByIndex ignores loadability in its fallback, so it still gives truck 0 where
    // GetWaitCar gives null.
    EXPECT_EQ(car.GetTruckByIndex(2), &Truck(0));
    // Its own truck is chosen whenever it is unlocked, loadable or not.
    Truck(2).SetState(UnlockState::Unlock);
    EXPECT_EQ(car.GetWaitCar(2), &Truck(2));
    EXPECT_EQ(car.GetTruckByIndex(2), &Truck(2));
    // Porter 1's truck is only offered: truck 2 is taken once it can be loaded.
    EXPECT_EQ(car.GetWaitCar(1), nullptr);
    Truck(2).SetCanSubmit(true);
    EXPECT_EQ(car.GetWaitCar(1), &Truck(2));
    // Index 5 has no truck of its own and goes straight to the search. Truck 0 is still closed for
    // loading and truck 1 not bought, which leaves truck 2.
    EXPECT_EQ(car.GetWaitCar(5), &Truck(2));
    EXPECT_EQ(car.GetTruckByIndex(-1), &Truck(0));
}

TEST_F(CarInfoTest, AFullTruckLeavesAndTheNextPorterWaitsUntilItIsBack) {
    TruckInfo& truck = Truck(0);
    int trips = 0;
    // AddCapacity runs this when the load reaches maxCapacity. The handler closes the truck, which
    // keeps the next porter waiting during the trip.
    truck.moveAction = [&] {
        ++trips;
        truck.SetCanSubmit(false);
    };
    FakeCarrier& first = NewCarrier(WorkerState::WaitTruck);
    FakeCarrier& second = NewCarrier(WorkerState::WaitTruck);
    truck.AddWait(&first);
    // Adding a porter that is already queued must not give it a second place.
    truck.AddWait(&first);
    EXPECT_EQ(truck.waitList.size(), 1u);
    EXPECT_EQ(first.state, WorkerState::Submit);
    truck.AddWait(&second);
    EXPECT_TRUE(second.switches.empty());

    // One piece leaves 4 - 1 = 3 spaces; the next three fill the truck and start exactly one trip.
    truck.AddCapacity(1);
    EXPECT_EQ(truck.GetSpace(), 3);
    EXPECT_EQ(trips, 0);
    truck.AddCapacity(3);
    EXPECT_EQ(truck.curCapacity, 4);
    EXPECT_EQ(trips, 1);
    // Empty-handed, the first porter leaves the queue; the truck is away, so the second one waits.
    truck.RemoveWait(&first);
    EXPECT_TRUE(second.switches.empty());
    // Back at the yard.
    truck.ClearCapacity();
    // Opening the truck again is what sends the new head of the queue to Submit. The load is
    // cleared first, so that porter finds all 4 spaces free.
    truck.SetCanSubmit(true);
    EXPECT_EQ(second.switches, std::vector<WorkerState>{WorkerState::Submit});
    EXPECT_EQ(truck.GetSpace(), 4);
    // Removing a porter that is not queued changes nothing.
    truck.RemoveWait(&first);
    EXPECT_EQ(second.switches.size(), 1u);
}

// The capacities are listed by porter index from 0, one entry per porter, so the list is as long
// as porters says.
struct PorterCase {
    int level;
    int porters;
    std::vector<int> capacities;
};

// Each parameter runs as its own test with its own SetUp, so no case inherits the porter level of
// another.
class PorterCapacityTest : public CarInfoTest, public ::testing::WithParamInterface<PorterCase> {};

TEST_P(PorterCapacityTest, OnePorterPerFiveLevelsEarlierOnesCarrySix) {
    Car(1).SetPorterLevel(GetParam().level);
    EXPECT_EQ(Car(1).GetPorterCount(), GetParam().porters);
    const std::vector<int>& expected = GetParam().capacities;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Car(1).GetCapacity(static_cast<int>(i)), expected[i]) << i;
    EXPECT_EQ(WorldMgr::Instance().GetCapacity(true, 0), expected[0]);
}

// The cases sit at both ends of each block of five levels. At level 6 porter 0 has completed its
// block and carries 6, while porter 1 has just started and carries 2; at level 10 both carry 6.
INSTANTIATE_TEST_SUITE_P(Levels, PorterCapacityTest,
                         ::testing::Values(PorterCase{1, 1, {2}}, PorterCase{5, 1, {6}},
                                           PorterCase{6, 2, {6, 2}}, PorterCase{10, 2, {6, 6}},
                                           PorterCase{11, 3, {6, 6, 2}}, PorterCase{15, 3, {6, 6, 6}}));

TEST_F(CarInfoTest, APorterLevelCostsItsOwnNumberInDiamonds) {
    CarInfo& car = Car(1);
    int refreshed = 0;
    car.refreshUIAction = [&] { ++refreshed; };
    // Level 1 costs 1, so a balance equal to the price must be enough.
    Currency().SetDiamond(1);
    ASSERT_TRUE(car.CheckCanUpgrade());
    MsgRecorder rec;
    rec.Listen<SendType::DiamondChange>();
    rec.Record<UpgradeWorkerMsg, AddMissionRateMsg>();
    car.Upgrade();
    EXPECT_EQ(Currency().Diamond(), 0.0);
    EXPECT_EQ(car.PorterLevel(), 2);
    EXPECT_EQ(Prefs().GetInt("Car_1_PORTER_LEVEL", 0), 2);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(rec.Ids(), (std::vector<SendType>{SendType::DiamondChange, SendType::UpgradeWorker,
                                                SendType::AddMissionRate}));
    EXPECT_EQ(rec.At<UpgradeWorkerMsg>(1)->level, 2);
    EXPECT_EQ(rec.At<AddMissionRateMsg>(2)->type, MissionType::UpgradeWorker);
    EXPECT_FALSE(rec.At<AddMissionRateMsg>(2)->value);
    EXPECT_EQ(car.GetCost(), 2.0);
    EXPECT_FALSE(car.CheckCanUpgrade());
    // 1 + 2 + … + 14 = 105 diamonds from level 1 to 15.
    double spent = 0;
    car.SetPorterLevel(1);
    Currency().SetDiamond(105);
    while (car.CheckCanUpgrade()) {
        // The price is added before Upgrade, which raises it for the next round.
        spent += car.GetCost();
        car.Upgrade();
    }
    EXPECT_EQ(spent, 105.0);
    // The money runs out exactly here, so the loop's end does not prove a cap; the CheckMax below
    // does.
    EXPECT_EQ(car.PorterLevel(), 15);
    EXPECT_TRUE(car.CheckMax());
}

TEST_F(CarInfoTest, LeavingAWorldEmptiesItsTruckQueuesAndLoadsButKeepsLevelsAndStates) {
    FakeCarrier& porter = NewCarrier(WorkerState::WaitTruck);
    FakeCarrier& other = NewCarrier(WorkerState::WaitTruck);
    Truck(0).AddWait(&porter);
    Truck(0).AddWait(&other);
    Truck(0).AddCapacity(2);
    // The round trip shows that coming back does not restore the old queue or load. Truck names
    // world 1 by id, so it does not depend on the current world.
    Send::SendMsg(ChangeWorldMsg{2});
    Send::SendMsg(ChangeWorldMsg{1});
    EXPECT_TRUE(Truck(0).waitList.empty());
    EXPECT_EQ(Truck(0).curCapacity, 0);
    EXPECT_EQ(Truck(0).Level(), 1);
    EXPECT_EQ(Truck(0).State(), UnlockState::Unlock);
    EXPECT_EQ(Truck(1).State(), UnlockState::WaitUnlock);
    // World 2's yard is its own.
    EXPECT_EQ(Car(2).InfoList()[0]->State(), UnlockState::Unlock);
    EXPECT_NE(Car(2).InfoList()[0].get(), &Truck(0));
}

}  // namespace
}  // namespace fry
