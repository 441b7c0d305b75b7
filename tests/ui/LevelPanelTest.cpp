// Tests of the four level panels: level and cost texts, colours and arrow by affordability, the maximum, and
// what a tap upgrades and pays.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PanelTestFixture.h"
#include "framework/tools/ColorMgr.h"
#include "platform/core/LogCapture.h"
#include "platform/particles/ParticleSystem.h"

namespace fry {
namespace {

// One level panel kind: how to bind it and how to reach its level and its currency.
struct LevelKind {
    // The level at which the panel reads Lv Max. The shared tests start one level below it, where
    // a single upgrade is left to buy.
    int maxLevel;
    // The price of the last level (maxLevel − 1 to maxLevel) and its text.
    double lastPrice;
    // The price as the panel shortens it: 1129 gold reads 1.13K and 1036 reads 1.04K, while 14
    // diamonds stay 14.
    const char* lastPriceText;
    const char* effectName;
    // These functions hide which record and which currency a kind uses, so one test body drives
    // all four. bind also stores the panel in views, which has to happen before SetUp wires them.
    std::function<LevelPanel*()> bind;
    std::function<void(int)> setLevel;
    std::function<int()> level;
    std::function<void(double)> setMoney;
    std::function<double()> money;
};

class LevelPanelTest : public test::PanelTest {
protected:
    // Gives null when the template cannot be spawned, so callers assert the result before using
    // it. Record is deduced from the pointer passed, so a plain nullptr does not compile here; a
    // panel without a record is bound through SetData directly.
    template <class P, class Record>
    P* Bind(const char* templateName, Record* record) {
        P* panel = Spawn<P>(templateName);
        if (panel) panel->SetData(&panel->gameObject(), record);
        return panel;
    }

    // Compares the button's face and its shadow together, because the two change as a pair: a
    // refused price greys both, and an affordable one or the maximum lights both.
    static void ExpectColours(const LevelPanel& panel, const char* face, const char* shadow) {
        EXPECT_EQ(panel.imgUpgrade->color, Hex(face));
        EXPECT_EQ(panel.shaUpgrade->effectColor, Hex(shadow));
    }
};

// The shared rules, once per panel kind (the parameter is the panel's class name).
class EveryLevelPanelTest : public LevelPanelTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The panel is bound and asserted first and the views are wired last, so Wire finds the panel
    // already in its slot. The tests then change levels and money without calling Refresh.
    void SetUp() override {
        LevelPanelTest::SetUp();
        kind = Kind(GetParam());
        panel = kind.bind();
        ASSERT_NE(panel, nullptr);
        views.Wire(World());
    }

    // Builds the table entry for one class name. The bind functions capture this fixture, so a
    // LevelKind must not outlive the test that made it.
    LevelKind Kind(const std::string& name) {
        auto gold = [](double v) { Currency().SetGold(v); };
        auto goldNow = [] { return Currency().Gold(); };
        auto diamonds = [](double v) { Currency().SetDiamond(v); };
        auto diamondsNow = [] { return Currency().Diamond(); };
        if (name == "FactoryUI")
            return {20,
                    1129.0,
                    "1.13K",
                    "UpgradeFX",
                    [this] {
                        // At start level 0 this panel is hidden, and the shared tests expect it
                        // shown, so the start machine is unlocked before binding.
                        Factory().SetStartLevel(1);
                        return views.start = Bind<FactoryUI>("FactoryUI", &Factory());
                    },
                    [](int l) { Factory().SetStartLevel(l); },
                    [] { return Factory().StartLevel(); },
                    gold,
                    goldNow};
        // At level 19 the formula gives 100 + 14·18 + 2·19·18 = 100 + 252 + 684 = 1036, the last
        // price below.
        if (name == "UpgradeUI")  // floor row 1: 100 + 14·(L−1) + 2·L·(L−1) gold
            return {20,
                    1036.0,
                    "1.04K",
                    "getcash",
                    [this] {
                        UpgradeUI* p = Bind<UpgradeUI>("UpgradeUI", Factory().InfoList()[0].get());
                        views.floors.push_back(p);
                        return p;
                    },
                    [](int l) { Factory().InfoList()[0]->SetLevel(l); },
                    [] { return Factory().InfoList()[0]->Level(); },
                    gold,
                    goldNow};
        if (name == "WaiterUI")
            return {15,
                    14.0,
                    "14",
                    "UpgradeFX",
                    [this] {
                        // The waiter panel shows only while the restaurant is open, so it is
                        // opened before the panel is bound.
                        Restaurant().Unlock();
                        return views.waiter = Bind<WaiterUI>("WaiterUI", &Restaurant());
                    },
                    [](int l) { Restaurant().SetWaiterLevel(l); },
                    [] { return Restaurant().WaiterLevel(); },
                    diamonds,
                    diamondsNow};
        // Whatever name was not matched above ends here as the porters' panel, so a new kind needs
        // its own branch as well as an entry in the suite's values.
        return {15,
                14.0,
                "14",
                "UpgradeFX",
                [this] { return views.worker = Bind<WorkerUI>("WorkerUI", &Car()); },
                [](int l) { Car().SetPorterLevel(l); },
                [] { return Car().PorterLevel(); },
                diamonds,
                diamondsNow};
    }

    LevelKind kind;
    LevelPanel* panel = nullptr;
};

// The class name doubles as the test's suffix, so a failure tells which panel broke. Such suffixes
// may hold only letters and digits, or underscores.
INSTANTIATE_TEST_SUITE_P(Panels, EveryLevelPanelTest,
                         ::testing::Values("FactoryUI", "UpgradeUI", "WaiterUI", "WorkerUI"),
                         [](const auto& param) { return param.param; });

// Tries both sides of the price at the last level before the top. For the start machine that is
// 1128 gold, one short, and then 1129.
TEST_P(EveryLevelPanelTest, BelowTheTopThePriceDecidesArrowAndColours) {
    kind.setLevel(kind.maxLevel - 1);
    kind.setMoney(kind.lastPrice - 1.0);
    EXPECT_TRUE(panel->itemGO->ActiveSelf());
    EXPECT_EQ(panel->txtLevel->text, "Lv " + std::to_string(kind.maxLevel - 1));
    EXPECT_EQ(panel->txtCost->text, kind.lastPriceText);
    EXPECT_TRUE(panel->costIcon->ActiveSelf());
    EXPECT_FALSE(panel->arrow->ActiveSelf());
    ExpectColours(*panel, ColorMgr::IMG_DISABLE, ColorMgr::SHA_DISABLE);

    kind.setMoney(kind.lastPrice);  // exactly the price is enough
    EXPECT_TRUE(panel->arrow->ActiveSelf());
    ExpectColours(*panel, ColorMgr::FLOOR_UPGRADE_IMG_ENABLE, ColorMgr::FLOOR_UPGRADE_SHA_ENABLE);
}

// Buys the last level with exactly its price, then clicks once more with plenty of money, so the
// second refusal can only come from the maximum.
TEST_P(EveryLevelPanelTest, TheLastUpgradeShowsMaxAndLaterTapsDoNothing) {
    kind.setLevel(kind.maxLevel - 1);
    kind.setMoney(kind.lastPrice);
    ASSERT_NE(panel->upgradeFX, nullptr);
    EXPECT_EQ(panel->upgradeFX->gameObject().Name(), kind.effectName);
    EXPECT_FALSE(panel->upgradeFX->IsPlaying());

    // The view is brought to the panel before the simulated tap. The later click calls onClick
    // directly and does not depend on where the panel stands on screen.
    LookAt(panel->itemGO->transform().Position());
    Tap(*panel->btnUpgrade);
    EXPECT_EQ(kind.level(), kind.maxLevel);
    EXPECT_EQ(kind.money(), 0.0);
    EXPECT_TRUE(panel->upgradeFX->IsPlaying());
    EXPECT_EQ(panel->txtLevel->text, "Lv Max");
    EXPECT_EQ(panel->txtCost->text, "--");
    EXPECT_FALSE(panel->costIcon->ActiveSelf());
    EXPECT_FALSE(panel->arrow->ActiveSelf());
    // The money is now 0, yet the button keeps its enabled colours: at the maximum affordability
    // no longer decides them. Only the arrow is hidden.
    ExpectColours(*panel, ColorMgr::FLOOR_UPGRADE_IMG_ENABLE, ColorMgr::FLOOR_UPGRADE_SHA_ENABLE);

    kind.setMoney(1e9);
    panel->btnUpgrade->onClick.Invoke();
    EXPECT_EQ(kind.level(), kind.maxLevel);
    EXPECT_EQ(kind.money(), 1e9);
    EXPECT_EQ(panel->txtLevel->text, "Lv Max");
    ExpectColours(*panel, ColorMgr::FLOOR_UPGRADE_IMG_ENABLE, ColorMgr::FLOOR_UPGRADE_SHA_ENABLE);
}

TEST_P(EveryLevelPanelTest, AnUnaffordableTapChangesNothingAndShowsNoTip) {
    kind.setLevel(3);
    kind.setMoney(0.0);
    const std::string levelText = panel->txtLevel->text;
    // The recorder starts after the level and money are set, so the messages of that preparation
    // are not counted and the total must stay zero.
    test::MsgRecorder bus;
    // Both currencies are listened to because the kinds pay in different ones. Ids heard without
    // data go to Listen, those that carry a record to Record.
    bus.Listen<SendType::GoldChange, SendType::DiamondChange, SendType::SetMsg, SendType::RefreshIncome>();
    bus.Record<UpgradeWorkerMsg, UpgradeWaiterMsg, AddMissionRateMsg>();
    LookAt(panel->itemGO->transform().Position());
    Tap(*panel->btnUpgrade);
    EXPECT_EQ(kind.level(), 3);
    EXPECT_EQ(kind.money(), 0.0);
    EXPECT_EQ(bus.Total(), 0u);
    EXPECT_FALSE(panel->upgradeFX->IsPlaying());
    EXPECT_EQ(panel->txtLevel->text, levelText);
}

TEST_F(LevelPanelTest, AnAffordableTapPaysTheShownPriceAndShowsTheNextLevel) {
    Factory().SetStartLevel(1);
    FactoryUI* panel = Bind<FactoryUI>("FactoryUI", &Factory());
    ASSERT_NE(panel, nullptr);
    views.start = panel;
    views.Wire(World());
    Currency().SetGold(100.0);
    EXPECT_EQ(panel->txtCost->text, "22");
    panel->btnUpgrade->onClick.Invoke();
    // 100 gold less the 22 shown. The 78 left would also cover the next price of 41, but one click
    // buys one level.
    EXPECT_EQ(Currency().Gold(), 78.0);
    EXPECT_EQ(panel->txtLevel->text, "Lv 2");
    EXPECT_EQ(panel->txtCost->text, "41");  // 14 + 22 + 5
}

// A fresh world has start level 0, which hides the panel. UnlockStart raises it to 1, and the
// panel must appear without a Refresh call.
TEST_F(LevelPanelTest, TheStartPanelShowsOnlyOnceTheStartMachineIsUnlocked) {
    FactoryUI* panel = Bind<FactoryUI>("FactoryUI", &Factory());
    ASSERT_NE(panel, nullptr);
    views.start = panel;
    views.Wire(World());
    EXPECT_FALSE(panel->itemGO->ActiveSelf());
    Factory().UnlockStart();
    EXPECT_TRUE(panel->itemGO->ActiveSelf());
    EXPECT_EQ(panel->txtLevel->text, "Lv 1");
}

TEST_F(LevelPanelTest, TheWaiterPanelShowsOnlyWhileTheRestaurantIsOpen) {
    WaiterUI* panel = Bind<WaiterUI>("WaiterUI", &Restaurant());
    ASSERT_NE(panel, nullptr);
    views.waiter = panel;
    views.Wire(World());
    EXPECT_FALSE(panel->itemGO->ActiveSelf());
    EXPECT_EQ(panel->txtLevel->text, "Lv 1");  // written while hidden
    Restaurant().Unlock();
    EXPECT_TRUE(panel->itemGO->ActiveSelf());
}

TEST_F(LevelPanelTest, WaitersAndPortersAreBoughtWithDiamondsOnly) {
    Restaurant().Unlock();
    WaiterUI* waiter = Bind<WaiterUI>("WaiterUI", &Restaurant());
    WorkerUI* worker = Bind<WorkerUI>("WorkerUI", &Car());
    ASSERT_TRUE(waiter && worker);
    views.waiter = waiter;
    views.worker = worker;
    views.Wire(World());
    // Only gold is given. The loop relies on a fresh world holding less than the one diamond that
    // level 1 asks.
    Currency().SetGold(1e9);
    // The casts give the braced list a single element type; with two different panel pointers it
    // could not be deduced.
    for (LevelPanel* panel : {static_cast<LevelPanel*>(waiter), static_cast<LevelPanel*>(worker)}) {
        panel->Refresh();
        EXPECT_FALSE(panel->arrow->ActiveSelf());
        ExpectColours(*panel, ColorMgr::IMG_DISABLE, ColorMgr::SHA_DISABLE);
        panel->btnUpgrade->onClick.Invoke();
    }
    EXPECT_EQ(Restaurant().WaiterLevel(), 1);
    EXPECT_EQ(Car().PorterLevel(), 1);
    EXPECT_EQ(Currency().Gold(), 1e9);

    // The porter upgrade takes 1 of the 2 diamonds. The rest is too little for the porters' next
    // price of 2 but enough for the waiters' first, so one payment must recolour both panels in
    // opposite ways.
    Currency().SetDiamond(2.0);
    worker->btnUpgrade->onClick.Invoke();
    EXPECT_EQ(Car().PorterLevel(), 2);
    EXPECT_EQ(Currency().Diamond(), 1.0);
    EXPECT_EQ(worker->txtLevel->text, "Lv 2");
    EXPECT_EQ(worker->txtCost->text, "2");
    ExpectColours(*worker, ColorMgr::IMG_DISABLE, ColorMgr::SHA_DISABLE);  // 1 diamond left, 2 asked
    EXPECT_TRUE(waiter->arrow->ActiveSelf());                              // 1 diamond covers level 1
}

TEST_F(LevelPanelTest, AFloorPanelWithoutItsFloorDoesNothing) {
    UpgradeUI* panel = Spawn<UpgradeUI>("UpgradeUI");
    ASSERT_NE(panel, nullptr);
    // The capture has to exist before SetData, which logs the warning during the call.
    LogCapture cap;
    panel->SetData(&panel->gameObject(), nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning,
                             "UpgradeUI: SetData was given no floor record; the panel shows nothing"));
    // With this much gold, a click that changes nothing cannot be put down to a missing price; the
    // absent record alone must stop Refresh and the click.
    Currency().SetGold(1e9);
    panel->Refresh();
    panel->btnUpgrade->onClick.Invoke();
    EXPECT_EQ(panel->txtLevel->text, "Lv 1");  // the template's own text, untouched
    EXPECT_EQ(panel->txtCost->text, "0");
    EXPECT_EQ(Currency().Gold(), 1e9);
    EXPECT_FALSE(panel->upgradeFX->IsPlaying());
}

}  // namespace
}  // namespace fry
