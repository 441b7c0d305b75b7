// Tests of the HUD in the running game: the top bar's counters, the flying coins, the flying reward, the tip
// strip, the loading curtain and the offline offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/MsgRecorder.h"
#include "HudGame.h"
#include "economy/EconomyMessages.h"
#include "economy/boosts/ADMgr.h"
#include "economy/boosts/FlyRewardType.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/refdata/RefEnums.h"
#include "framework/window/WindowMgr.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/hud/BattleWindow.h"
#include "ui/hud/FxCoinProxy.h"
#include "ui/hud/LoadingWindow.h"
#include "ui/hud/TopDataWindow.h"
#include "ui/windows/FlyRewardWindow.h"
#include "ui/windows/MsgTipWindow.h"
#include "ui/windows/OfflineWindow.h"

namespace fry {
namespace {

using test::HudGame;
using test::kHud;
using test::kTopData;

// Drives the HUD of the running game by messages, script lines and direct calls, then reads the
// result back from the scene by object path, from the recorded messages and from the window list.
// Each test gets a fresh game from HudGame, which starts without income; a test that needs income
// first taps the lock panel. Checks placed right after a message expect the effect at once, while
// timers, flights and folds need Seconds to play frames, so the waits within a test add up. A
// missing object or label reads as "<no label>", which fails a comparison instead of crashing.
std::string Text(const GameObject* go) {
    const auto* label = go ? go->GetComponent<fry::Text>() : nullptr;
    return label ? label->text : "<no label>";
}

// The flying coins now out of the pool, in flight under the balances window.
std::vector<FxCoinProxy*> FlyingCoins(Engine& engine) {
    std::vector<FxCoinProxy*> coins;
    // The search alone does not decide what is flying: a coin counts only while it and its parents
    // are active, which leaves out those resting in the pool.
    for (FxCoinProxy* coin : engine.GetScene().FindObjectsOfType<FxCoinProxy>(false))
        if (coin->gameObject().ActiveInHierarchy()) coins.push_back(coin);
    return coins;
}

// Reads the manager's list, not the scene. A window that is still folding away stays listed, so
// this can be true after its closing has begun.
bool IsOpen(const std::string& name) {
    const auto& open = WindowMgr::Instance().openList;
    return std::find(open.begin(), open.end(), name) != open.end();
}

class HudTest : public HudGame {};

TEST_F(HudTest, CountersShowOnlyForTheirOwnTimer) {
    const std::string top = std::string(kHud) + "/Top";
    struct Case {
        FlyRewardType type;
        bool boostShown, doubleShown, doubleButtonShown;
        const char* boostText;
        const char* doubleText;
    };
    // The double-income button is hidden at the start (no income yet): a running period hides it too, and
    // the end of one brings it back whatever the income.
    const Case cases[] = {
        {FlyRewardType::Coin, false, false, false, "00:00", "00:00"},
        {FlyRewardType::Boost, true, false, false, "02:05", "00:00"},
        {FlyRewardType::DoubleGain, false, true, false, "00:00", "02:05"},
    };
    // The cases share one game and their order matters: the end of DoubleGain leaves the
    // double-income button visible, so a case placed after it would no longer find the button
    // hidden.
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        Send::SendMsg(EnableCounterMsg{c.type, true});
        // 125.9 s is 2 minutes and 5.9 seconds; the fraction is dropped, not rounded, so the label
        // reads 02:05 and not 02:06.
        Send::SendMsg(RefreshCounterMsg{c.type, 125.9f});
        EXPECT_EQ(Shown(top + "/Left/Boost"), c.boostShown);
        EXPECT_EQ(Shown(top + "/Left/Double"), c.doubleShown);
        EXPECT_EQ(Shown(top + "/Right/Button"), c.doubleButtonShown);
        EXPECT_EQ(Text(Find(top + "/Left/Boost/Text")), c.boostText);
        EXPECT_EQ(Text(Find(top + "/Left/Double/Text")), c.doubleText);
        Send::SendMsg(EnableCounterMsg{c.type, false});
        EXPECT_FALSE(Shown(top + "/Left/Boost"));
        EXPECT_FALSE(Shown(top + "/Left/Double"));
        EXPECT_EQ(Shown(top + "/Right/Button"), c.type == FlyRewardType::DoubleGain);
        // Hiding a counter does not stand in for clearing its text. The Boost label must be back
        // at 00:00 before the DoubleGain case, which expects it untouched.
        Send::SendMsg(RefreshCounterMsg{c.type, 0.f});
    }
}

TEST_F(HudTest, OnlyTheHudRelaysThePointer) {
    Do("cheat guide 3");
    test::MsgRecorder recorder;
    recorder.Record<OnPointDownMsg, OnDragMsg, OnPointUpMsg>();
    // A press, 30 frames of moving away from it, a release: one message a frame, not one per relay.
    Do("drag 270 200 270 700 0.5");
    EXPECT_EQ(recorder.Count(SendType::OnPointDown), 1);
    // Half a second of dragging at 60 frames a second makes 30 moves.
    EXPECT_EQ(recorder.Count(SendType::OnDrag), 30);
    EXPECT_EQ(recorder.Count(SendType::OnPointUp), 1);
    // The press was at (270, 200); zero here means that no start point is left over for the next
    // press.
    EXPECT_EQ(BattleWindow::Instance()->pointerRelay.firstInput, Vec2(0.f));
}

TEST_F(HudTest, TheTipButtonFollowsTheReviewerAndLeavesWithTheWorld) {
    const std::string tip = std::string(kHud) + "/Top/Right/Tips";
    EXPECT_FALSE(Shown(tip));
    Send::SendMsg(EnableTipMsg{true});
    EXPECT_TRUE(Shown(tip));
    // No EnableTipMsg{false} is sent: the refresh of the world has to hide the button by itself.
    Send::SendMsg(SendType::RefreshWorld);
    EXPECT_FALSE(Shown(tip));
}

TEST_F(HudTest, FlyingCoinsStartWhereAskedAndEndBackInThePool) {
    TopDataWindow* balances = TopDataWindow::Instance();
    ASSERT_NE(balances, nullptr);
    // The third field is the number of coins, and zero launches none.
    Send::SendMsg(ShowFlyCoinMsg{CurrencyType::Gold, Vec3(100, 200, 0), 0, false});
    EXPECT_TRUE(FlyingCoins(*engine).empty());

    Send::SendMsg(ShowFlyCoinMsg{CurrencyType::Diamond, Vec3(100, 200, 0), 5, false});
    std::vector<FxCoinProxy*> coins = FlyingCoins(*engine);
    ASSERT_EQ(coins.size(), 5u);
    for (FxCoinProxy* coin : coins) {
        EXPECT_EQ(coin->spawnPos, Vec3(100, 200, 0));
        // The currency picks the target: diamonds fly to the diamond icon, gold further down to
        // the money icon.
        EXPECT_EQ(coin->targetPos, balances->imgDiamond->transform().Position());
        EXPECT_EQ(coin->gameObject().transform().Parent(), &balances->transform());
    }
    // A burst of 0.375 s, then at most the screen's height at 5 units (450 pixels at 540 wide) a second.
    Seconds(3.0);
    // The longest flight is 960 / 450, about 2.1 s; with the burst that makes about 2.5 s, so
    // after 3 s even a coin that crossed the whole screen is back.
    EXPECT_TRUE(FlyingCoins(*engine).empty());

    ASSERT_NE(balances->flyHelp, nullptr);
    // Anchored at the origin: every coin starts at the marker "Root/Fly", the centre of the screen.
    Send::SendMsg(ShowFlyCoinMsg{CurrencyType::Gold, Vec3(0.f), 3, true});
    // Collected afresh, since the earlier pointers belong to coins that have gone back to the pool
    // and may be in use again.
    coins = FlyingCoins(*engine);
    ASSERT_EQ(coins.size(), 3u);
    for (FxCoinProxy* coin : coins) {
        // Half of the 540x960 screen. The last field of the message turns its position into an
        // offset from the marker, here zero.
        EXPECT_NEAR(coin->spawnPos.x, 270.f, 0.01f);
        EXPECT_NEAR(coin->spawnPos.y, 480.f, 0.01f);
        EXPECT_EQ(coin->targetPos, balances->imgMoney->transform().Position());
    }
}

TEST_F(HudTest, ARewardThatCannotShowRestartsThePacing) {
    // No income yet: the reward stays hidden but says so, so another is asked for a minute later.
    ASSERT_EQ(WorldMgr::Instance().SecondIncome(), 0.0);
    test::MsgRecorder recorder;
    recorder.Listen<SendType::ShowFlyReward, SendType::HideFlyReward>();
    // The extra second is slack that carries through the test: rewards are asked for near 60, 120
    // and 180 s, and the checks come just after 61, 121 and 181 s.
    Seconds(61.0);
    EXPECT_EQ(recorder.Count(SendType::ShowFlyReward), 1);
    EXPECT_EQ(recorder.Count(SendType::HideFlyReward), 1);
    EXPECT_FALSE(Shown(std::string(kHud) + "/FlyReward"));
    Seconds(60.0);
    EXPECT_EQ(recorder.Count(SendType::ShowFlyReward), 2);
    // The first unlock is free and brings income, so the third request can show its reward.
    Do("tap Pool/World_1(Clone)/Factory/Lock_UI/Root");
    Seconds(60.0);
    EXPECT_TRUE(Shown(std::string(kHud) + "/FlyReward"));
}

TEST_F(HudTest, WhileABoostRunsEveryRewardIsCashOfTwoHundredSecondsOfIncome) {
    // Income is needed here: at zero, the expected sum would be 0 whatever the multiplier.
    Do("tap Pool/World_1(Clone)/Factory/Lock_UI/Root");
    FlyRewardProxy& fly = *BattleWindow::Instance()->flyReward;
    const double income = WorldMgr::Instance().SecondIncome();
    Send::SendMsg(SendType::OpenBoost);
    ASSERT_TRUE(ADMgr::Instance().boostOpen);
    // Repeated so that a type that varies from one Show to the next would be caught.
    for (int i = 0; i < 20; ++i) {
        fly.Show();
        EXPECT_EQ(fly.curRewardType, FlyRewardType::Coin);
        // An income of 3 a second, for example, must give 600.
        EXPECT_DOUBLE_EQ(fly.reward, income * 200.0);
    }
}

TEST_F(HudTest, ARewardLeftAloneLeavesAfterThirtySecondsAndIsGoneTwoLater) {
    Do("tap Pool/World_1(Clone)/Factory/Lock_UI/Root");
    FlyRewardProxy& fly = *BattleWindow::Instance()->flyReward;
    // Called directly, which skips the minute of pacing before a reward appears.
    fly.OnShowFlyReward();
    ASSERT_TRUE(Shown(std::string(kHud) + "/FlyReward"));
    Seconds(29.9);
    EXPECT_FALSE(fly.isRecycle);
    // The total is now 30.1 s, just past the limit. isRecycle marks the way out, during which the
    // reward is still visible: it is there at 31.8 s and gone at 32.1 s.
    Seconds(0.2);
    EXPECT_TRUE(fly.isRecycle);
    Seconds(1.7);
    EXPECT_TRUE(Shown(std::string(kHud) + "/FlyReward"));
    Seconds(0.3);
    EXPECT_FALSE(Shown(std::string(kHud) + "/FlyReward"));
}

TEST_F(HudTest, ClosingTheOfferGrantsNothing) {
    // A known balance: if closing granted the offer, the gold would read 510.
    CurrencyMgr::Instance().SetGold(10);
    FlyRewardWindow::OpenOffer(FlyRewardType::Coin, 500.0);
    ASSERT_TRUE(IsOpen("FlyRewardWindow"));
    FlyRewardWindow::Instance()->OnCloseClick();
    Seconds(0.5);
    EXPECT_FALSE(IsOpen("FlyRewardWindow"));
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 10.0);
    EXPECT_FALSE(Shown(std::string(kHud) + "/FlyReward"));
}

TEST_F(HudTest, TheTipFoldsTwoSecondsAfterItsLatestRefusal) {
    const std::string strip = "UIRoot/TipsPanel/Win_MsgTipWindow/Root/imgBG";
    MsgTipWindow::Show(MsgType::NoMoney);
    EXPECT_EQ(Text(Find(strip + "/txtTitle")), "The money is not enough");
    Seconds(1.0);
    // Not stacked: the same window, the new text, and its own two seconds.
    MsgTipWindow::Show(MsgType::NoDiamond);
    // The two permanent HUD windows and a single tip.
    EXPECT_EQ(WindowMgr::Instance().openList.size(), 3u);
    EXPECT_EQ(Text(Find(strip + "/txtTitle")), "The diamond is not enough");
    // 2.9 s after the first refusal but only 1.9 s after the second: a tip still counting from the
    // first would be gone by now.
    Seconds(1.9);
    EXPECT_TRUE(IsOpen("MsgTipWindow"));
    EXPECT_EQ(Find(strip)->transform().LocalScale(), Vec3(1.f));
    Seconds(0.2);  // folding
    EXPECT_LT(Find(strip)->transform().LocalScale().y, 1.f);
    // 2.2 s after the latest refusal, so the fold itself takes no more than 0.2 s.
    Seconds(0.1);
    EXPECT_FALSE(IsOpen("MsgTipWindow"));
}

TEST_F(HudTest, ARefusalWhileTheTipFoldsUnfoldsItAgain) {
    MsgTipWindow::Show(MsgType::NoAD);
    // Lands inside the fold, which starts at 2 s and has closed the window by 2.2 s.
    Seconds(2.05);
    ASSERT_TRUE(IsOpen("MsgTipWindow"));
    MsgTipWindow::Show(MsgType::LevelMax);
    Seconds(1.0);
    EXPECT_TRUE(IsOpen("MsgTipWindow"));
    // Full scale a second later shows that the fold was undone, not merely paused; left running,
    // it would have closed the window long before.
    EXPECT_EQ(Find("UIRoot/TipsPanel/Win_MsgTipWindow/Root/imgBG")->transform().LocalScale(), Vec3(1.f));
    Seconds(1.2);
    EXPECT_FALSE(IsOpen("MsgTipWindow"));
}

TEST_F(HudTest, TheLoadingCurtainChangesTheWorldAndClosesItselfOnce) {
    test::MsgRecorder recorder;
    recorder.Record<ChangeWorldMsg>();
    LoadingWindow::OpenWindow(2);
    // Checked before any frame is played: opening the curtain sends the change itself, without
    // waiting for the animation.
    ASSERT_EQ(recorder.Count(SendType::ChangeWorld), 1);
    ASSERT_NE(recorder.Last<ChangeWorldMsg>(), nullptr);
    EXPECT_EQ(recorder.Last<ChangeWorldMsg>()->worldId, 2);
    EXPECT_TRUE(IsOpen("LoadingWindow"));
    Seconds(1.3);  // the curtain's animation raises its end
    EXPECT_FALSE(IsOpen("LoadingWindow"));
    // The instance outlives the closing of its window, which is why a late call can still reach
    // it.
    LoadingWindow* curtain = LoadingWindow::Instance();
    ASSERT_NE(curtain, nullptr);
    // A second close (a late event) is skipped: nothing else closes, nothing breaks.
    curtain->CloseLoading();
    curtain->CloseLoading();
    EXPECT_EQ(WindowMgr::Instance().openList, (std::vector<std::string>{"BattleWindow", "TopDataWindow"}));
}

TEST_F(HudTest, TheOfflineOfferComesFromAMinuteAwayAndIsCappedAtFive) {
    Do("tap Pool/World_1(Clone)/Factory/Lock_UI/Root");
    const double income = WorldMgr::Instance().SecondIncome();
    ASSERT_GT(income, 0.0);
    struct Case {
        int away;
        bool offered;
        double seconds;
    };
    // Both edges of the range: 59 s is too short, 60 s pays 60 s of income, 300 s is paid in full,
    // and 3600 s is cut to 300.
    const Case cases[] = {{59, false, 0}, {60, true, 60}, {300, true, 300}, {3600, true, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        // The clock must move between losing and regaining focus, as that gap is the time away.
        Do("focus lost");
        Do("clock +" + std::to_string(c.away));
        Do("focus gained");
        EXPECT_EQ(IsOpen("OfflineWindow"), c.offered);
        if (!c.offered) continue;
        // From zero, the balance read below is the payout alone; no frame runs in between to add
        // ordinary income.
        CurrencyMgr::Instance().SetGold(0);
        // Collected once, and only once: a second close of the same offer pays nothing more.
        OfflineWindow* offer = OfflineWindow::Instance();
        offer->OnCloseClick();
        offer->OnCloseClick();
        EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), income * c.seconds);
        Seconds(0.1);
    }
}

TEST_F(HudTest, NoOfflineOfferWithoutIncome) {
    Do("focus lost");
    // Ten minutes is far beyond the one-minute minimum, so only the lack of income can hold the
    // offer back.
    Do("clock +600");
    Do("focus gained");
    EXPECT_FALSE(IsOpen("OfflineWindow"));
}

}  // namespace
}  // namespace fry
