// Tests of the two lock panels: where they stand, what they ask, their colours, and what a tap buys.
#include <gtest/gtest.h>

#include <string>

#include "PanelTestFixture.h"
#include "framework/tools/ColorMgr.h"
#include "platform/core/LogCapture.h"

namespace fry {
namespace {

// The start machine's own panel is bound beside the lock panel, because unlocking that machine
// hands over from one to the other: the lock moves on to the first floor as the start panel
// appears.
class FactoryLockTest : public test::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        lock = Spawn<FactoryLockUI>("FactoryLockUI");
        start = Spawn<FactoryUI>("FactoryUI");
        ASSERT_TRUE(lock && start);
        views.lock = lock;
        views.start = start;
        views.Wire(World());
        lock->SetData(&lock->gameObject(), &Factory());
        start->SetData(&start->gameObject(), &Factory());
    }
    // Buys floors through the panel until n are unlocked, paying with gold given for each.
    void UnlockFloorsThroughPanel(int n) {
        // The first click takes the free start machine, which comes before the floors and is not
        // counted by GetUnlockCount. Even n = 0 therefore leaves the lock panel at floor one.
        if (Factory().StartLevel() == 0) lock->btnUnlock->onClick.Invoke();
        while (Factory().GetUnlockCount() < n) {
            // Exactly the price is given, so each purchase leaves no gold over. GetNextFloor is
            // dereferenced unchecked, so n must not exceed the four floors.
            Currency().SetGold(Factory().GetNextFloor()->GetUnlockCost());
            lock->btnUnlock->onClick.Invoke();
        }
    }
    void ExpectColours(const char* face, const char* shadow) {
        EXPECT_EQ(lock->imgUnlock->color, Hex(face));
        EXPECT_EQ(lock->shaUnlock->effectColor, Hex(shadow));
    }
    Vec3 Place() const { return lock->itemGO->transform().Position(); }

    FactoryLockUI* lock = nullptr;
    FactoryUI* start = nullptr;
};

TEST_F(FactoryLockTest, FreshWorldOffersTheStartMachineForFreeBesideIt) {
    EXPECT_TRUE(lock->itemGO->ActiveSelf());
    // The start machine's offer stands off to the side at x = 2.5; the floors' offers that follow
    // stand at x = 0.
    EXPECT_EQ(Place(), Vec3(2.5f, 1.5f, 23.3f));
    EXPECT_EQ(lock->txtCost->text, "Free");
    EXPECT_FALSE(lock->costIcon->ActiveSelf());
    ExpectColours(ColorMgr::FLOOR_UNLOCK_IMG_ENABLE, ColorMgr::FLOOR_UNLOCK_SHA_ENABLE);
    EXPECT_FALSE(start->itemGO->ActiveSelf());
}

TEST_F(FactoryLockTest, TappingTheFreeStartMachineUnlocksItWithoutPaying) {
    Currency().SetGold(0.0);  // free means free: no gold is needed nor taken
    LookAt(Place());
    Tap(*lock->btnUnlock);
    EXPECT_EQ(Factory().StartLevel(), 1);
    EXPECT_EQ(Currency().Gold(), 0.0);
    // The start panel appears with level 1 and the price of level 2; the lock panel moves to the first floor.
    EXPECT_TRUE(start->itemGO->ActiveSelf());
    EXPECT_EQ(start->txtLevel->text, "Lv 1");
    EXPECT_EQ(start->txtCost->text, "22");
    EXPECT_EQ(Place(), Vec3(0.f, 1.5f, 18.75f));
    EXPECT_EQ(lock->txtCost->text, "240");
    EXPECT_TRUE(lock->costIcon->ActiveSelf());
    // With 0 gold the 240 of the first floor is out of reach, so the button turns grey in the same
    // step that moves the panel.
    ExpectColours(ColorMgr::IMG_DISABLE, ColorMgr::SHA_DISABLE);
}

// The cases run in rising order on one world, so each round buys just the one floor still missing.
// The place moves 6 units per floor: 18.75 − 6·2 = 6.75 for the third.
TEST_F(FactoryLockTest, EachFloorOffersItsPriceWhereItWillStand) {
    struct Case {
        int unlocked;
        float z;
        const char* cost;
    };
    // 21^n × 240 gold: 240, 5040, 105840, 2222640.
    for (const Case& c : {Case{0, 18.75f, "240"}, Case{1, 12.75f, "5.04K"}, Case{2, 6.75f, "105.8K"},
                          Case{3, 0.75f, "2.22M"}}) {
        SCOPED_TRACE(c.unlocked);
        UnlockFloorsThroughPanel(c.unlocked);
        ASSERT_EQ(Factory().GetUnlockCount(), c.unlocked);
        EXPECT_TRUE(lock->itemGO->ActiveSelf());
        EXPECT_EQ(Place(), Vec3(0.f, 1.5f, c.z));
        EXPECT_EQ(lock->txtCost->text, c.cost);
    }
}

// Checks the limit twice, in the colours and in the click itself, at 5040 and 5039 gold with one
// floor already bought.
TEST_F(FactoryLockTest, ExactlyThePriceIsEnoughAndOneGoldLessIsNot) {
    UnlockFloorsThroughPanel(1);
    Currency().SetGold(5040.0);
    ExpectColours(ColorMgr::FLOOR_UNLOCK_IMG_ENABLE, ColorMgr::FLOOR_UNLOCK_SHA_ENABLE);
    Currency().SetGold(5039.0);
    ExpectColours(ColorMgr::IMG_DISABLE, ColorMgr::SHA_DISABLE);

    // Created after the gold is set to 5039, so that change is not in the count when the refused
    // click must leave the total at zero.
    test::MsgRecorder bus;
    bus.Listen<SendType::GoldChange, SendType::SetMsg, SendType::NextGuide>();
    bus.Record<UnlockFloorMsg>();
    lock->btnUnlock->onClick.Invoke();
    EXPECT_EQ(Factory().GetUnlockCount(), 1);
    EXPECT_EQ(Currency().Gold(), 5039.0);
    EXPECT_EQ(bus.Total(), 0u) << "a refused tap sends nothing and shows no tip";

    Currency().SetGold(5040.0);
    LookAt(Place());
    Tap(*lock->btnUnlock);
    EXPECT_EQ(Factory().GetUnlockCount(), 2);
    EXPECT_EQ(Currency().Gold(), 0.0);
    // Counted by id and not by total, since setting the gold and paying send GoldChange to the
    // same recorder.
    EXPECT_EQ(bus.Count(SendType::UnlockFloor), 1);
}

TEST_F(FactoryLockTest, AfterTheFourthFloorThePanelStaysHiddenForGood) {
    UnlockFloorsThroughPanel(4);
    EXPECT_FALSE(lock->itemGO->ActiveSelf());
    // Gold is made plentiful so that only the lack of a next floor can keep the panel hidden and
    // refuse the click.
    Currency().SetGold(1e12);
    lock->Refresh();
    EXPECT_FALSE(lock->itemGO->ActiveSelf());
    lock->btnUnlock->onClick.Invoke();
    EXPECT_EQ(Currency().Gold(), 1e12);
}

// NextGuide needs two things at once, a running guide and step 0. The first two clicks each lack
// one of them and the third has both, so the count ends at 1.
TEST_F(FactoryLockTest, TheGuideMovesOnOnlyWhenItsFirstStepUnlocksTheStartMachine) {
    test::FakeGuide guide;
    WorldMgr::Instance().SetGuide(&guide);
    test::MsgRecorder bus;
    bus.Listen<SendType::NextGuide>();

    guide.step = 1;  // not the step that asks for the start machine
    lock->btnUnlock->onClick.Invoke();
    EXPECT_EQ(bus.Count(SendType::NextGuide), 0);

    // Locks the start machine again so the same button can unlock it once more. Without this the
    // click would be about the first floor.
    Factory().SetStartLevel(0);
    guide.step = 0;
    guide.running = false;
    lock->btnUnlock->onClick.Invoke();
    EXPECT_EQ(bus.Count(SendType::NextGuide), 0);

    Factory().SetStartLevel(0);
    guide.running = true;
    lock->btnUnlock->onClick.Invoke();
    EXPECT_EQ(bus.Count(SendType::NextGuide), 1);
    // The guide is a local of this test, so the manager's pointer to it is taken back before it
    // goes out of scope.
    WorldMgr::Instance().SetGuide(nullptr);
}

TEST_F(FactoryLockTest, TheGuideHandGoesOverTheUnlockButton) {
    EXPECT_EQ(lock->GetLockUIBtnPoint(), lock->itemGO->transform().Find("Root"));
    FactoryLockUI plain;  // outlives the object it is bound to
    plain.SetData(lock->itemGO, &Factory());
    // lock is cleared while its object still exists and is not used after the destroy; plain,
    // which is not part of the scene, is left to answer.
    lock->Clear();
    engine->GetScene().DestroyImmediate(plain.itemGO);
    // Once the object is gone the answer must be null, not a pointer to the destroyed transform.
    EXPECT_EQ(plain.GetLockUIBtnPoint(), nullptr);
}

class SeatLockTest : public test::PanelTest {
protected:
    // A simple row of places for the tests: seat 0 at x = 4, seat 1 at x = 6. The panel stands 0.6
    // above its seat, so the second offer is at (6, 0.6, −12).
    static Vec3 SeatPlace(int seat) { return Vec3(4.f + 2.f * static_cast<float>(seat), 0.f, -12.f); }

    void SetUp() override {
        PanelTest::SetUp();
        panel = Spawn<RestaurantLockUI>("RestaurantLockUI");
        ASSERT_NE(panel, nullptr);
        views.seatLock = panel;
        views.Wire(World());
        // Set before SetData, which already places the panel; otherwise that first placing would
        // ask the world views.
        panel->SetSeatPlace(&SeatPlace);
        panel->SetData(&panel->gameObject(), &Restaurant());
    }
    Vec3 Place() const { return panel->itemGO->transform().Position(); }

    RestaurantLockUI* panel = nullptr;
};

// Place, text and colours must be right while the panel is still hidden, so that opening the
// restaurant has only to show it. A price of nothing counts as affordable, hence the enabled
// colours.
TEST_F(SeatLockTest, HiddenWhileTheRestaurantIsClosedButAlreadyPlacedAndPriced) {
    EXPECT_FALSE(panel->itemGO->ActiveSelf());
    EXPECT_EQ(Place(), SeatPlace(0) + Vec3(0.f, 0.6f, 0.f));
    EXPECT_EQ(panel->txtCost->text, "Free");
    EXPECT_EQ(panel->imgUnlock->color, Hex(ColorMgr::SEAT_UNLOCK_IMG_ENABLE));
    EXPECT_EQ(panel->shaUnlock->effectColor, Hex(ColorMgr::SEAT_UNLOCK_SHA_ENABLE));
    Restaurant().Unlock();
    EXPECT_TRUE(panel->itemGO->ActiveSelf());
}

TEST_F(SeatLockTest, TheFirstTableIsFreeAndTheNextOneAsksItsPrice) {
    Restaurant().Unlock();
    test::MsgRecorder bus;
    bus.Record<UnlockSeatMsg>();
    LookAt(Place());
    Tap(*panel->btnUnlock);
    EXPECT_EQ(Restaurant().GetUnlockCount(), 1);
    // The fresh world's 240 gold is untouched, which shows that the first table cost nothing.
    EXPECT_EQ(Currency().Gold(), 240.0);
    EXPECT_EQ(bus.Count(SendType::UnlockSeat), 1);
    // Table 1: 3 × 5000 gold, far above the 240 of a fresh world.
    EXPECT_EQ(Place(), SeatPlace(1) + Vec3(0.f, 0.6f, 0.f));
    EXPECT_EQ(panel->txtCost->text, "15K");
    EXPECT_TRUE(panel->costIcon->ActiveSelf());
    EXPECT_EQ(panel->imgUnlock->color, Hex(ColorMgr::IMG_DISABLE));
    EXPECT_EQ(panel->shaUnlock->effectColor, Hex(ColorMgr::SHA_DISABLE));
    Currency().SetGold(15000.0);
    EXPECT_EQ(panel->imgUnlock->color, Hex(ColorMgr::SEAT_UNLOCK_IMG_ENABLE));
}

TEST_F(SeatLockTest, AnUnaffordableTableIsNotBought) {
    Restaurant().Unlock();
    panel->btnUnlock->onClick.Invoke();  // table 0, free
    // One gold below the 15000 of table 1, set before the recorder starts so that its GoldChange
    // is not counted.
    Currency().SetGold(14999.0);
    test::MsgRecorder bus;
    bus.Listen<SendType::GoldChange, SendType::SetMsg>();
    bus.Record<UnlockSeatMsg>();
    panel->btnUnlock->onClick.Invoke();
    EXPECT_EQ(Restaurant().GetUnlockCount(), 1);
    EXPECT_EQ(Currency().Gold(), 14999.0);
    EXPECT_EQ(bus.Total(), 0u);
}

TEST_F(SeatLockTest, HiddenAgainAfterTheTwelfthTable) {
    Restaurant().Unlock();
    // Stops one table short, after 11 purchases, to see the panel still offering the last one. The
    // first round sets the gold to 0, as table 0 is free.
    for (int seat = 0; seat < RestaurantInfo::MAX_SEAT - 1; ++seat) {
        Currency().SetGold(Restaurant().GetNextFloor()->GetCost());
        panel->btnUnlock->onClick.Invoke();
    }
    ASSERT_EQ(Restaurant().GetUnlockCount(), 11);
    EXPECT_TRUE(panel->itemGO->ActiveSelf());
    EXPECT_EQ(panel->txtCost->text, "885.7M");  // 3^11 × 5000
    Currency().SetGold(Restaurant().GetNextFloor()->GetCost());
    panel->btnUnlock->onClick.Invoke();
    EXPECT_EQ(Restaurant().GetUnlockCount(), 12);
    EXPECT_FALSE(panel->itemGO->ActiveSelf());
}

// 0.4 rounds to 0 in the text but is still a price, so the word must depend on the value and not
// on the rounded text.
TEST(SeatCostText, OnlyAPriceOfExactlyNothingReadsFree) {
    EXPECT_EQ(RestaurantLockUI::CostText(0.0), "Free");
    EXPECT_EQ(RestaurantLockUI::CostText(0.4), "0");
    EXPECT_EQ(RestaurantLockUI::CostText(15.0), "15");
}

TEST_F(SeatLockTest, WithoutPlacesOfItsOwnThePanelAsksTheWorldViews) {
    RestaurantLockUI* plain = Spawn<RestaurantLockUI>("RestaurantLockUI");
    ASSERT_NE(plain, nullptr);
    // Moved away from the origin first, so that ending up at (0, 0.6, 0) proves SetData placed it.
    plain->gameObject().transform().SetPosition(Vec3(5.f));
    plain->SetData(&plain->gameObject(), &Restaurant());
    // No world is bound to the views here, so they know no seat place but the origin.
    EXPECT_EQ(plain->itemGO->transform().Position(), Vec3(0.f, 0.6f, 0.f));
    EXPECT_EQ(plain->txtCost->text, "Free");
}

}  // namespace
}  // namespace fry
