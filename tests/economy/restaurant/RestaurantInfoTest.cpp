// Tests of the restaurant: a new one, the tables' prices and purchase chain, choosing seats, waiter levels.
#include "economy/restaurant/RestaurantInfo.h"

#include <gtest/gtest.h>

#include "../worlds/EconomyTest.h"
#include "platform/core/LogCapture.h"

namespace fry {
namespace {

// Takes a restaurant through its tables, chairs and waiter levels and checks the state, the saved
// keys, the callbacks to the view and the messages. Tables are bought in a chain with gold, each
// purchase putting the next one up for sale, while waiter levels are paid for in diamonds. Finding
// a seat and occupying it are separate calls, so the caller has to mark the chair it was given.
// The fixture starts a fresh economy before each test and works on world 1.
class RestaurantInfoTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        StartEconomy();
    }
    static SeatInfo& Seat(int index) { return *Restaurant(1).InfoList()[index]; }
};

TEST_F(RestaurantInfoTest, ANewRestaurantIsLockedWithTheFirstTableFreeAndOneSmallWaiter) {
    RestaurantInfo& r = Restaurant(1);
    EXPECT_EQ(r.CurState(), UnlockState::Lock);
    ASSERT_EQ(r.InfoList().size(), 12u);
    EXPECT_EQ(Seat(0).CurState(), UnlockState::WaitUnlock);
    EXPECT_EQ(Seat(0).GetCost(), 0.0);
    for (int i = 1; i < 12; ++i)
        EXPECT_EQ(Seat(i).CurState(), UnlockState::Lock) << i;
    EXPECT_EQ(r.WaiterLevel(), 1);
    EXPECT_EQ(r.GetCapacity(0), 2);
    EXPECT_EQ(r.GetNextFloor(), &Seat(0));
    EXPECT_EQ(r.GetUnlockCount(), 0);
    // A locked table still reports chair 0 as free, so a search for seats has to check the table's
    // state as well.
    EXPECT_EQ(Seat(5).GetUseIndex(), 0);
}

TEST_F(RestaurantInfoTest, TablesCostThreeTimesMoreEachStep) {
    // After the free first table, the price is 15000 × 3^(index − 1): index 2 costs 45000, and
    // index 11 costs 15000 × 59049 = 885735000.
    const double costs[] = {0.0,       15000.0,    45000.0,    135000.0,   405000.0,    1215000.0,
                            3645000.0, 10935000.0, 32805000.0, 98415000.0, 295245000.0, 885735000.0};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Seat(i).GetCost(), costs[i]) << i;
}

TEST_F(RestaurantInfoTest, BuyingATableOpensTheNextThroughTheBus) {
    MsgRecorder rec;
    rec.Listen<SendType::GoldChange>();
    rec.Record<UnlockSeatMsg>();
    std::vector<int> told;
    Restaurant(1).unlockSeatAction = [&](int index) { told.push_back(index); };
    // Buying is possible although the restaurant itself is still locked, because the first table
    // costs nothing.
    ASSERT_TRUE(Restaurant(1).CheckCanBuy());
    Seat(0).Unlock();
    EXPECT_EQ(Seat(0).CurState(), UnlockState::Unlock);
    EXPECT_EQ(Prefs().GetString("Seat_1_0_UNLOCK_STATE", ""), "Unlock");
    EXPECT_EQ(Seat(1).CurState(), UnlockState::WaitUnlock);
    EXPECT_EQ(Prefs().GetString("Seat_1_1_UNLOCK_STATE", ""), "WaitUnlock");
    EXPECT_EQ(Currency().Gold(), 240.0);
    // GoldChange is sent even for a price of 0, and here the payment comes before the unlock
    // message, the reverse of a factory floor.
    EXPECT_EQ(rec.Ids(), (std::vector<SendType>{SendType::GoldChange, SendType::UnlockSeat}));
    EXPECT_EQ(rec.At<UnlockSeatMsg>(1)->seatIndex, 0);
    EXPECT_EQ(told, std::vector<int>{0});

    EXPECT_FALSE(Restaurant(1).CheckCanBuy());
    Currency().SetGold(15000);
    // Exactly the price is enough, and the purchase below leaves 0 gold.
    EXPECT_TRUE(Restaurant(1).CheckCanBuy());
    Seat(1).Unlock();
    EXPECT_EQ(Currency().Gold(), 0.0);
    EXPECT_EQ(Restaurant(1).GetUnlockSeatCount(), 2);
    EXPECT_EQ(WorldMgr::Instance().GetSeatUnlockCount(), 2);
    EXPECT_EQ(Restaurant(1).GetNextFloor(), &Seat(2));
}

TEST_F(RestaurantInfoTest, TheLastTableRefreshesTheViewAndOpensNothing) {
    // All twelve tables together cost 1328595000, so gold never stops the chain and some is left
    // at the end.
    Currency().SetGold(1e10);
    int refreshed = 0;
    std::vector<int> told;
    Restaurant(1).refreshAction = [&] { ++refreshed; };
    Restaurant(1).unlockSeatAction = [&](int index) { told.push_back(index); };
    // Buys the first eleven tables. The next one has to be asked for each time, because every
    // purchase moves the offer along.
    for (int i = 0; i < 11; ++i)
        Restaurant(1).GetNextFloor()->Unlock();
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(Restaurant(1).GetNextFloor(), &Seat(11));
    EXPECT_FALSE(Restaurant(1).CheckUnlockMax());
    Seat(11).Unlock();
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(told.back(), 11);
    EXPECT_TRUE(Restaurant(1).CheckUnlockMax());
    EXPECT_EQ(Restaurant(1).GetNextFloor(), nullptr);
    // Gold is left over, so the refusal comes from there being no table left to sell.
    EXPECT_FALSE(Restaurant(1).CheckCanBuy());
    LogCapture cap;
    Restaurant(1).UnlockSeat(-1);
    EXPECT_TRUE(
        cap.Contains(LogLevel::Warning,
                     "RestaurantInfo: UnlockSeat for table -1, which does not exist; nothing is opened"));
}

TEST_F(RestaurantInfoTest, SeatsFillTableByTableAndChairByChair) {
    // Sets the state directly, which opens the two tables without going through a purchase.
    Seat(0).SetCurState(UnlockState::Unlock);
    Seat(1).SetCurState(UnlockState::Unlock);
    Seat(0).SetUse(0, true);
    Seat(0).SetUse(1, true);
    Seat(1).SetUse(0, true);
    // Neither a chair nor the -1 that means no seat, so the checks below prove that GetSeat wrote
    // the value.
    int useIndex = -7;
    // Table 0 is full and chair 0 of table 1 is taken, so the first free seat is chair 1 of table
    // 1.
    EXPECT_EQ(Restaurant(1).GetSeat(useIndex), 1);
    EXPECT_EQ(useIndex, 1);
    // GetSeat marks nothing: the same chair again until the caller takes it.
    EXPECT_EQ(WorldMgr::Instance().GetSeat(useIndex), 1);
    EXPECT_EQ(useIndex, 1);
    Seat(1).SetUse(1, true);
    // When nothing is free, both the returned table and the chair are -1, so a caller has to test
    // for it before using them as indexes.
    EXPECT_EQ(Restaurant(1).GetSeat(useIndex), -1);
    EXPECT_EQ(useIndex, -1);
    // A free chair of a locked table is never given.
    EXPECT_EQ(Seat(2).GetUseIndex(), 0);
    Seat(0).SetUse(0, false);
    // The search starts again from table 0 each time, so a chair freed there is given out first.
    EXPECT_EQ(Restaurant(1).GetSeat(useIndex), 0);
    EXPECT_EQ(useIndex, 0);
    LogCapture cap;
    // A table has chairs 0 and 1; any other number is logged as an error.
    Seat(0).SetUse(2, true);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "SeatInfo: table 0 has no chair 2"));
    Restaurant(1).Clear();
    EXPECT_EQ(Seat(1).GetUseIndex(), 0);
    EXPECT_EQ(Seat(1).useList, (std::vector<bool>{false, false}));
}

struct CapacityCase {
    int level;
    std::vector<int> capacities;
};

class WaiterCapacityTest : public RestaurantInfoTest, public ::testing::WithParamInterface<CapacityCase> {};

// A new waiter joins every five levels, and the newest carries 2 + (level − 1) mod 5. Level 7
// gives a full waiter with 6 and one with 2 + 1 = 3; level 11 gives two full ones and a third with
// 2.
TEST_P(WaiterCapacityTest, EarlierWaitersCarrySixAndTheNewestTwoPlusTheRest) {
    Restaurant(1).SetWaiterLevel(GetParam().level);
    const std::vector<int>& expected = GetParam().capacities;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Restaurant(1).GetCapacity(static_cast<int>(i)), expected[i]) << i;
    EXPECT_EQ(WorldMgr::Instance().GetCapacity(false, 0), expected[0]);
}

// Levels 5 and 6 mark the point where a second waiter joins, and 15 is the top level, with three
// full waiters.
INSTANTIATE_TEST_SUITE_P(Levels, WaiterCapacityTest,
                         ::testing::Values(CapacityCase{1, {2}}, CapacityCase{5, {6}},
                                           CapacityCase{6, {6, 2}}, CapacityCase{7, {6, 3}},
                                           CapacityCase{11, {6, 6, 2}}, CapacityCase{15, {6, 6, 6}}));

TEST_F(RestaurantInfoTest, AWaiterLevelCostsItsOwnNumberInDiamonds) {
    RestaurantInfo& r = Restaurant(1);
    int refreshed = 0;
    r.refreshUIAction = [&] { ++refreshed; };
    EXPECT_FALSE(r.CheckCanUpgrade());
    Currency().SetDiamond(3);
    EXPECT_EQ(r.GetCost(), 1.0);
    // Created after the diamonds are set, so the DiamondChange recorded is the one from the
    // upgrade.
    MsgRecorder rec;
    rec.Listen<SendType::DiamondChange>();
    rec.Record<UpgradeWaiterMsg>();
    r.Upgrade();
    // Level 1 costs 1 diamond: 3 − 1 = 2. That is exactly the price of the next level, so another
    // upgrade is still affordable below.
    EXPECT_EQ(Currency().Diamond(), 2.0);
    EXPECT_EQ(r.WaiterLevel(), 2);
    EXPECT_EQ(Prefs().GetInt("Restaurant_1_WAITER_LEVEL", 0), 2);
    EXPECT_EQ(rec.Ids(), (std::vector<SendType>{SendType::DiamondChange, SendType::UpgradeWaiter}));
    EXPECT_EQ(rec.At<UpgradeWaiterMsg>(1)->level, 2);
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(r.CheckCanUpgrade());
    Currency().SetDiamond(1);
    EXPECT_FALSE(r.CheckCanUpgrade());

    // The last upgrade, from 14 to 15, costs 14 diamonds and takes them all.
    r.SetWaiterLevel(14);
    Currency().SetDiamond(14);
    EXPECT_TRUE(r.CheckCanUpgrade());
    r.Upgrade();
    EXPECT_EQ(Currency().Diamond(), 0.0);
    Currency().SetDiamond(1e6);
    EXPECT_TRUE(r.CheckMax());
    // At the top level the upgrade is refused however many diamonds there are.
    EXPECT_FALSE(r.CheckCanUpgrade());
}

TEST_F(RestaurantInfoTest, OpeningTheRestaurantRefreshesItsViewThenAnnouncesIt) {
    std::vector<std::string> order;
    Restaurant(1).refreshAction = [&] { order.push_back("view"); };
    // A local struct cannot use the variables of the function around it, so it is given a pointer
    // to the shared list. View and bus write to the same list, which makes their order visible.
    struct Listener {
        std::vector<std::string>* order;
        void On() { order->push_back("RestaurantUnlock"); }
    } listener{&order};
    // Declared after the listener, so it is destroyed first and does not outlive the object it
    // calls.
    Subscription unlock(SendType::RestaurantUnlock, &listener, &Listener::On);
    Restaurant(1).Unlock();
    EXPECT_EQ(order, (std::vector<std::string>{"view", "RestaurantUnlock"}));
    EXPECT_EQ(Prefs().GetString("Restaurant_1_UNLOCK_STATE", ""), "Unlock");
}

}  // namespace
}  // namespace fry
