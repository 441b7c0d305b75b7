// Tests of the upgrade-card window: the cards of each tab, what a card shows at each level and balance, paid
// and advertisement upgrades with their tips, the advertisement offer's rules, the tabs and the slide.
#include <gtest/gtest.h>

#include <string>

#include "WindowTestFixture.h"
#include "economy/EconomyMessages.h"
#include "economy/currency/MsgType.h"
#include "economy/upgrades/UpgradeMgr.h"
#include "framework/tools/ColorMgr.h"
#include "sdk/AdManager.h"
#include "sdk/SimulatedAdProvider.h"
#include "ui/upgrade/UpgradeWindow.h"

namespace fry {
namespace {

// Card places in the worker tab, in table order.
constexpr int kHire = 0;
constexpr int kSpeed = 1;
constexpr int kCapacity = 2;

class UpgradeWindowTest : public test::WindowTest {
protected:
    // Recording starts once the base fixture has built the world and before a test opens the
    // window, so messages sent by the first opening are caught too.
    void SetUp() override {
        WindowTest::SetUp();
        messages.Record<SetMsgMsg>();
        messages.Listen<SendType::DisableUpgradeAD>();
    }

    UpgradeWindow& Open() {
        Windows().OpenWindow("UpgradeWindow");
        UpgradeWindow* window = UpgradeWindow::Instance();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Reaches the worker tab only, and only after an opening, because the cards are made when the
    // tab is first shown. A place beyond the list throws from at().
    static UpgradeView& Card(UpgradeWindow& window, int place) { return *window.workerViewList.at(place); }
    // Cards of one template share their name, so the card's own button is tapped.
    void TapCard(UpgradeWindow& window, int place, bool advertisement = false) {
        // Both buttons go through the same input path as a player's tap. The layout is brought up
        // to date before the centre is read, and press and release are queued in separate frames.
        // A failed ASSERT leaves only this helper, so the calling test goes on.
        const UpgradeView& card = Card(window, place);
        const Button* button = advertisement ? card.btnAD : card.btnUpgrade;
        ASSERT_TRUE(button->gameObject().ActiveInHierarchy());
        engine->UI().UpdateLayout(engine->GetScene(), engine->ScreenWidth(), engine->ScreenHeight());
        const Vec2 centre = button->gameObject().GetComponent<RectTransform>()->ScreenRect().Center();
        engine->GetInput().QueueDown(centre);
        Frame();
        engine->GetInput().QueueUp(centre);
        Frame();
    }
    // With no tip recorded it returns -1 instead of reading through a null pointer.
    MsgType LastTip() const {
        const SetMsgMsg* tip = messages.Last<SetMsgMsg>();
        return tip ? tip->type : static_cast<MsgType>(-1);
    }
    // Reads the button's own flag, so the answer does not depend on whether the tab or window
    // around it is active.
    static bool AdShown(const UpgradeView& card) { return card.btnAD->gameObject().ActiveSelf(); }
};

TEST_F(UpgradeWindowTest, EachTabListsItsCardsInTableOrderOnce) {
    UpgradeWindow& window = Open();
    ASSERT_EQ(window.workerViewList.size(), 3u);
    EXPECT_TRUE(window.waiterViewList.empty()) << "a tab's cards are made when it is first shown";
    EXPECT_EQ(window.txtTitle->text, "Worker");
    const char* titles[] = {"Hire", "Speed", "Capacity"};
    const char* icons[] = {"card_worker_hire", "card_worker_speed", "card_worker_capacity"};
    for (int i = 0; i < 3; ++i) {
        const UpgradeView& card = Card(window, i);
        EXPECT_EQ(card.txtTitle->text, titles[i]);
        EXPECT_EQ(card.imgIcon->sprite, std::string("Atlas/UI/") + icons[i]);
        EXPECT_EQ(card.imgValue->sprite, card.imgIcon->sprite);
        EXPECT_FALSE(AdShown(card));
        EXPECT_TRUE(card.itemGO->transform().IsChildOf(*window.workerRoot));
    }
    EXPECT_EQ(Card(window, kSpeed).txtDesc->text, "Porters walk faster");
    // Stacked, not on top of each other.
    const float y0 = Card(window, 0).itemGO->GetComponent<RectTransform>()->anchoredPosition.y;
    const float y1 = Card(window, 1).itemGO->GetComponent<RectTransform>()->anchoredPosition.y;
    // The anchored y falls from card to card, so the second has to sit more than 100 units below
    // the first.
    EXPECT_LT(y1, y0 - 100.f);

    window.CloseWindow();
    Run(0.3f);
    // The address is kept because a rebuilt list would hold three cards as well; only the same
    // object shows that the card was kept.
    UpgradeView* first = window.workerViewList[0].get();
    Open();
    EXPECT_EQ(window.workerViewList.size(), 3u);
    EXPECT_EQ(window.workerViewList[0].get(), first) << "kept across openings";
}

struct CardCase {
    const char* name;
    int place;
    int level;
    double gold;
    const char* levelText;
    const char* cost;
    const char* face;
    const char* shadow;
    // Level over top level: Speed at level 1 of 3 fills a third.
    float fill;
    // The effect at this level as text. For Speed it grows by 0.05 a level from 1, so level 3
    // reads 1.15.
    const char* value;
};

class UpgradeCardTest : public UpgradeWindowTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(UpgradeCardTest, ShowsLevelPriceColoursBarAndValue) {
    const CardCase& c = GetParam();
    // The table has to be in place before a level can be set on one of its cards. SetLevel takes
    // no payment, and both level and gold stand before the window opens and draws the card.
    UpgradeMgr::Instance().Init();
    UpgradeMgr::Instance().GetInfoList(UsingType::Worker)[static_cast<size_t>(c.place)]->SetLevel(c.level);
    Currency().SetGold(c.gold);
    UpgradeWindow& window = Open();
    const UpgradeView& card = Card(window, c.place);
    EXPECT_EQ(card.txtLevel->text, c.levelText);
    EXPECT_EQ(card.txtCost->text, c.cost);
    EXPECT_EQ(card.imgUpgrade->color, Hex(c.face));
    EXPECT_EQ(card.shaUpgrade->effectColor, Hex(c.shadow));
    EXPECT_FLOAT_EQ(card.imgFill->fillAmount, c.fill);
    EXPECT_EQ(card.txtValue->text, c.value);
}

// 179 and 180 gold lie on either side of Speed's first price. At level 1 the price is 255 + 180 +
// 2.5·1·2 = 440. The free Hire card is enabled with no gold at all, and the top level is disabled
// in spite of 1e9 gold, so there the cap decides and not the balance.
INSTANTIATE_TEST_SUITE_P(
    Levels, UpgradeCardTest,
    ::testing::Values(CardCase{"HireFree", kHire, 0, 0, "Lv 0", "Free", ColorMgr::UPGRADE_IMG_ENABLE,
                               ColorMgr::UPGRADE_SHA_ENABLE, 0.f, "0"},
                      CardCase{"SpeedShort", kSpeed, 0, 179, "Lv 0", "180", ColorMgr::IMG_DISABLE,
                               ColorMgr::SHA_DISABLE, 0.f, "1"},
                      CardCase{"SpeedAffordable", kSpeed, 0, 180, "Lv 0", "180", ColorMgr::UPGRADE_IMG_ENABLE,
                               ColorMgr::UPGRADE_SHA_ENABLE, 0.f, "1"},
                      CardCase{"SpeedLevel1", kSpeed, 1, 0, "Lv 1", "440", ColorMgr::IMG_DISABLE,
                               ColorMgr::SHA_DISABLE, 1.f / 3.f, "1.05"},
                      CardCase{"SpeedTop", kSpeed, 3, 1e9, "Lv Max", "--", ColorMgr::IMG_DISABLE,
                               ColorMgr::SHA_DISABLE, 1.f, "1.15"},
                      CardCase{"CapacityShort", kCapacity, 0, 0, "Lv 0", "200", ColorMgr::IMG_DISABLE,
                               ColorMgr::SHA_DISABLE, 0.f, "2"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UpgradeWindowTest, APaidUpgradePaysOrSaysWhyNot) {
    Currency().SetGold(0);
    UpgradeWindow& window = Open();
    Run(0.3f);
    TapCard(window, kSpeed);
    EXPECT_EQ(LastTip(), MsgType::NoMoney);
    EXPECT_EQ(Card(window, kSpeed).info->Level(), 0);

    // 1000 less the first price of 180 leaves the 820 checked below.
    Currency().SetGold(1000);
    TapCard(window, kSpeed);
    EXPECT_EQ(Card(window, kSpeed).info->Level(), 1);
    EXPECT_EQ(Currency().Gold(), 820);
    EXPECT_EQ(Card(window, kSpeed).txtLevel->text, "Lv 1");
    EXPECT_EQ(Card(window, kSpeed).txtCost->text, "440");
    EXPECT_EQ(Card(window, kCapacity).imgUpgrade->color, Hex(ColorMgr::UPGRADE_IMG_ENABLE))
        << "the gold change refreshes the other cards: 820 buys a capacity level";
    // The first tap pays 440 of the 820. The second meets a price of 705 with 380 left and changes
    // nothing.
    TapCard(window, kSpeed);
    TapCard(window, kSpeed);
    EXPECT_EQ(Card(window, kSpeed).info->Level(), 2) << "705 more is more than the 380 left";
    // Exactly the price: a balance equal to the cost is enough.
    Currency().SetGold(705);
    TapCard(window, kSpeed);
    EXPECT_EQ(Card(window, kSpeed).txtLevel->text, "Lv Max");
    // Drops the earlier NoMoney tips, so the tip read next can only come from this tap.
    messages.Clear();
    TapCard(window, kSpeed);
    EXPECT_EQ(LastTip(), MsgType::LevelMax);
    EXPECT_EQ(Card(window, kSpeed).info->Level(), 3);
}

// When a paid level may bring the offer of the next one for an advertisement.
struct OfferCase {
    const char* name;
    int place;
    double gold;  // before the paid level
    bool guide;
    bool offered;
};

class UpgradeOfferTest : public UpgradeWindowTest, public ::testing::WithParamInterface<OfferCase> {};

// The upgrade is called directly, without a tap, so the slide need not end first. Every case
// reaches level 1; they differ only in whether the offer shows afterwards.
TEST_P(UpgradeOfferTest, OnlyAPaidLevelThatLeavesTheCardUnaffordableOffersTheNext) {
    const OfferCase& c = GetParam();
    test::FakeGuide guide;
    guide.running = c.guide;
    WorldMgr::Instance().SetGuide(&guide);
    Currency().SetGold(c.gold);
    UpgradeWindow& window = Open();
    Card(window, c.place).TryUpgrade();
    EXPECT_EQ(Card(window, c.place).info->Level(), 1);
    EXPECT_EQ(AdShown(Card(window, c.place)), c.offered) << c.name;
    // WorldMgr holds a pointer to the local guide, so it is taken back before the guide goes out
    // of scope. The checks above are EXPECTs, which let the test run on to this line after a
    // failure.
    WorldMgr::Instance().SetGuide(nullptr);
}

// 180 gold pays for level 1 and leaves 0 against 440, so the offer comes. 620 leaves exactly 440,
// which is enough, so it does not. Hire is free at first and its next level costs 5·10^3 = 5000,
// yet no offer comes: the kind of card rules it out, not the balance. The guide case repeats the
// first balance, so only the guide makes the difference.
INSTANTIATE_TEST_SUITE_P(Cases, UpgradeOfferTest,
                         ::testing::Values(OfferCase{"short of the next level", kSpeed, 180, false, true},
                                           OfferCase{"enough for the next level", kSpeed, 620, false, false},
                                           OfferCase{"a hire card never", kHire, 0, false, false},
                                           OfferCase{"not during the guide", kSpeed, 180, true, false}),
                         [](const auto& param) {
                             // Test names may hold only letters, digits and underscores, so "a
                             // hire card never" becomes "a_hire_card_never".
                             std::string name = param.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST_F(UpgradeWindowTest, OneAdvertisementUpgradePerOpeningOrTabChange) {
    // The cast relies on the provider asked for in the same statement. The reference lets the test
    // decide when an advertisement is ready and when it ends.
    auto& sim = static_cast<SimulatedAdProvider&>(
        AdManager::Setup(AdProvider::Simulated)->SetProvider(AdProvider::Simulated));
    sim.SetReady(true);
    // Just enough for level 1; the empty balance left behind is what brings the offer of level 2.
    Currency().SetGold(180);
    UpgradeWindow& window = Open();
    Run(0.3f);
    Card(window, kSpeed).TryUpgrade();
    ASSERT_TRUE(AdShown(Card(window, kSpeed)));
    TapCard(window, kSpeed, true);
    ASSERT_TRUE(sim.IsShowing());
    // The advertisement stays up until it is completed here. The frames after it leave time for
    // the reward to arrive before the card is checked.
    sim.CompleteShowing();
    Run(0.5f);
    EXPECT_EQ(Card(window, kSpeed).info->Level(), 2) << "a free level";
    EXPECT_EQ(Card(window, kSpeed).txtLevel->text, "Lv 2");
    EXPECT_EQ(Currency().Gold(), 0);
    EXPECT_FALSE(AdShown(Card(window, kSpeed)));
    EXPECT_EQ(messages.Count(SendType::DisableUpgradeAD), 1);
    EXPECT_FALSE(window.canAD);

    // 200 buys the first capacity level and leaves nothing towards the 1330 of the next. That
    // would bring an offer, so only the spent canAD holds it back.
    Currency().SetGold(200);
    Card(window, kCapacity).TryUpgrade();
    EXPECT_FALSE(AdShown(Card(window, kCapacity))) << "no second offer in the same opening";

    // The waiter tab refuses to open while the restaurant is locked, and without a real tab change
    // the offer would not come back.
    Restaurant().Unlock();
    window.ChangeToWaiter();
    window.ChangeToWorker();
    EXPECT_TRUE(window.canAD) << "a tab change brings the offer back";
    // The price of the second capacity level, 1130·1 + 200. It leaves 0 against 2460 for the
    // third, so the offer's condition on gold is met again.
    Currency().SetGold(1330);
    Card(window, kCapacity).TryUpgrade();
    EXPECT_TRUE(AdShown(Card(window, kCapacity)));
}

TEST_F(UpgradeWindowTest, WithNoAdvertisementReadyTheOfferSaysSo) {
    // With no provider there is no advertisement to show, so the click has to end in a tip and
    // leave the level at 1.
    AdManager::Setup(AdProvider::None);
    Currency().SetGold(180);
    UpgradeWindow& window = Open();
    Card(window, kSpeed).TryUpgrade();
    ASSERT_TRUE(AdShown(Card(window, kSpeed)));
    Card(window, kSpeed).OnADClick();
    EXPECT_EQ(LastTip(), MsgType::NoAD);
    EXPECT_EQ(Card(window, kSpeed).info->Level(), 1);
}

TEST_F(UpgradeWindowTest, AnAdvertisementWatchedAfterTheLastLevelGivesNoLevelBeyondIt) {
    // Pays for two levels. After the first, 440 is left and covers the second, so the offer can
    // come only after the second, with 0 left against 705.
    Currency().SetGold(180 + 440);
    UpgradeWindow& window = Open();
    Card(window, kSpeed).TryUpgrade();
    Card(window, kSpeed).TryUpgrade();
    ASSERT_TRUE(AdShown(Card(window, kSpeed))) << "level 2, 705 short";
    Currency().SetGold(705);
    Card(window, kSpeed).TryUpgrade();
    ASSERT_EQ(Card(window, kSpeed).info->Level(), 3);
    EXPECT_FALSE(AdShown(Card(window, kSpeed))) << "no level is left to offer";
    // Called directly to stand for a reward that arrives late. The level cap has to hold here too,
    // not just in the paid upgrade.
    Card(window, kSpeed).SuccessAD();  // an advertisement that was already under way
    EXPECT_EQ(Card(window, kSpeed).info->Level(), 3);
}

TEST_F(UpgradeWindowTest, TheWaiterTabOpensWithTheRestaurant) {
    UpgradeWindow& window = Open();
    Run(0.3f);
    EXPECT_TRUE(window.imgLock->ActiveSelf());
    TapAt(window, "Root/UpgradeRoot/Waiter/btnWaiter");
    EXPECT_EQ(LastTip(), MsgType::NotUnlockRestaurant);
    EXPECT_EQ(window.curType, UsingType::Worker);
    EXPECT_EQ(window.txtTitle->text, "Worker");
    // The refused tab has not been shown, so no cards were made for it.
    EXPECT_TRUE(window.waiterViewList.empty());

    Restaurant().Unlock();
    // The lock is checked after a new opening, so the test asks only that opening brings it up to
    // date, not that an open window follows the unlocking.
    window.CloseWindow();
    Run(0.3f);
    Open();
    Run(0.3f);
    EXPECT_FALSE(window.imgLock->ActiveSelf());
    TapAt(window, "Root/UpgradeRoot/Waiter/btnWaiter");
    EXPECT_EQ(window.curType, UsingType::Waiter);
    EXPECT_EQ(window.txtTitle->text, "Waiter");
    // The test table has two Waiter rows, Hire and Speed.
    EXPECT_EQ(window.waiterViewList.size(), 2u);
    EXPECT_FALSE(window.workerRoot->gameObject().ActiveSelf());
    EXPECT_TRUE(window.waiterRoot->gameObject().ActiveSelf());
    TapAt(window, "Root/UpgradeRoot/Worker/btnWorker");
    EXPECT_EQ(window.curType, UsingType::Worker);
}

TEST_F(UpgradeWindowTest, SlidesUpAndDownAndTheGuidesEndClosesIt) {
    UpgradeWindow& window = Open();
    // No frame has run since the opening, so the panel still stands at the start of its slide.
    EXPECT_FLOAT_EQ(window.upgradeRoot->anchoredPosition.y, UpgradeWindow::kStartY);
    Run(0.25f);
    EXPECT_FLOAT_EQ(window.upgradeRoot->anchoredPosition.y, UpgradeWindow::kOpenY);
    TapAt(window, "Root/UpgradeRoot/btnClose");
    // Closing only starts the slide down; the window leaves the open list when the slide is over.
    EXPECT_TRUE(IsOpen("UpgradeWindow"));
    Run(0.25f);
    EXPECT_FALSE(IsOpen("UpgradeWindow"));
    EXPECT_FLOAT_EQ(window.upgradeRoot->anchoredPosition.y, UpgradeWindow::kCloseY);

    Open();
    // Less than the 0.25 s allowed for the slide up above, so the guide's end arrives while the
    // window may still be opening and has to close it all the same.
    Run(0.1f);
    Send::SendMsg(SendType::FinishGuide);
    Run(0.25f);
    EXPECT_FALSE(IsOpen("UpgradeWindow"));
}

}  // namespace
}  // namespace fry
