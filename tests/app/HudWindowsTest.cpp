// Tests of the mission panel and the reviewer's diamond window in the running game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/MsgRecorder.h"
#include "HudGame.h"
#include "economy/EconomyMessages.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/missions/MissionInfo.h"
#include "economy/missions/MissionMgr.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/window/WindowMgr.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "sdk/AdManager.h"
#include "ui/hud/BattleWindow.h"
#include "ui/hud/FxCoinProxy.h"
#include "ui/windows/ExtraDiamondWindow.h"

namespace fry {
namespace {

// Checks how the mission panel shows progress, claims and empty places, and how the extra-diamond
// window pays, with and without an advertisement. The tests change the mission or currency
// managers directly, tell the interface by message, and read labels, fills and marks back by path.
// This prefix is completed with a place number from 1 to 3. Waits matter for the windows and
// advertisements, which need frames to finish.
const std::string kPlaces = std::string(test::kHud) + "/Mission/PlaceRoot/MissionItem_";

class HudWindowsTest : public test::HudGame {
protected:
    std::string Label(const std::string& path) {
        const GameObject* go = Find(path);
        const Text* text = go ? go->GetComponent<Text>() : nullptr;
        return text ? text->text : "<no label>";
    }
    // A missing image gives -1, a value no fill has, so it cannot pass for an empty bar.
    float Fill(const std::string& path) {
        const GameObject* go = Find(path);
        const UIImage* image = go ? go->GetComponent<UIImage>() : nullptr;
        return image ? image->fillAmount : -1.f;
    }
    int FlyingCoins() {
        int n = 0;
        for (FxCoinProxy* coin : engine->GetScene().FindObjectsOfType<FxCoinProxy>(false))
            if (coin->gameObject().ActiveInHierarchy()) ++n;
        return n;
    }
    // Stays true while the window is popping out, until the manager drops it from its list.
    bool DiamondWindowOpen() {
        const auto& open = WindowMgr::Instance().openList;
        return std::find(open.begin(), open.end(), "ExtraDiamondWindow") != open.end();
    }
};

TEST_F(HudWindowsTest, AMissionReadsFinishFromItsTargetOn) {
    // Places count from 0 in the manager but from 1 in the panel's object names and messages, so
    // this is MissionItem_1.
    MissionInfo* mission = MissionMgr::Instance().GetPlaceMission(0);
    ASSERT_NE(mission, nullptr);
    const int target = mission->refMission().TargetNum;
    struct Case {
        int count;
        const std::string text;
        float fill;
        bool mark;
    };
    // With a target of 10, the first case reads "9/10" with a fill of 0.9. From 10 on, 12
    // included, the text is "Finish" and the fill stays at 1.
    const Case cases[] = {{target - 1, std::to_string(target - 1) + "/" + std::to_string(target),
                           static_cast<float>(target - 1) / static_cast<float>(target), false},
                          {target, "Finish", 1.f, true},
                          {target + 2, "Finish", 1.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        mission->SetCurCount(c.count);
        // The new count alone is not relied on to redraw the panel; this message asks for it.
        Send::SendMsg(SendType::RefreshMissionUI);
        EXPECT_EQ(Label(kPlaces + "1/Rate/txtRate"), c.text);
        EXPECT_FLOAT_EQ(Fill(kPlaces + "1/Rate/imgFill"), c.fill);
        EXPECT_EQ(Shown(kPlaces + "1/Yes"), c.mark);
    }
}

TEST_F(HudWindowsTest, AnUnfinishedMissionIgnoresItsTap) {
    const double gold = CurrencyMgr::Instance().Gold();
    Do("tap " + kPlaces + "1");
    // A claim would show in three ways, each checked: the count of finished missions, the gold and
    // the flying coins.
    EXPECT_EQ(MissionMgr::Instance().FinishCount(), 0);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), gold);
    EXPECT_EQ(FlyingCoins(), 0);
}

TEST_F(HudWindowsTest, EmptyPlacesHideUntilTheWorldResets) {
    const std::string hint = std::string(test::kHud) + "/Mission/FinishHint";
    // A null mission means that nothing is left for this place, so only place 2 hides.
    Send::SendMsg(ChangeMissionRefreshMsg{2, nullptr});
    EXPECT_FALSE(Shown(kPlaces + "2"));
    EXPECT_TRUE(Shown(kPlaces + "1"));
    EXPECT_TRUE(Shown(kPlaces + "3"));
    EXPECT_FALSE(Shown(hint));
    Send::SendMsg(ChangeMissionRefreshMsg{1, nullptr});
    Send::SendMsg(ChangeMissionRefreshMsg{3, nullptr});
    // The hint waits until all three places are empty; with one empty it was still hidden.
    EXPECT_TRUE(Shown(hint));
    // A place the panel does not have is reported and changes nothing.
    Send::SendMsg(ChangeMissionRefreshMsg{4, nullptr});
    Send::SendMsg(SendType::ResetMissionUI);
    for (int place = 1; place <= 3; ++place)
        EXPECT_TRUE(Shown(kPlaces + std::to_string(place)));
    EXPECT_FALSE(Shown(hint));
}

TEST_F(HudWindowsTest, TheDiamondTipPaysOnceAndHidesTheTipButton) {
    const std::string tipButton = std::string(test::kHud) + "/Top/Right/Tips";
    // The button has to be visible first, or its being hidden after the collection would prove
    // nothing.
    Send::SendMsg(EnableTipMsg{true});
    test::MsgRecorder recorder;
    recorder.Listen<SendType::CollectDiamond>();
    WindowMgr::Instance().OpenWindow("ExtraDiamondWindow");
    ExtraDiamondWindow* window = ExtraDiamondWindow::Instance();
    ASSERT_NE(window, nullptr);
    CurrencyMgr::Instance().SetDiamond(3);
    // Two taps before the window has popped out pay one diamond.
    window->OnCollectClick();
    window->OnCollectClick();
    // 3 + 1: a second payment would make it 5.
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 4.0);
    EXPECT_EQ(recorder.Count(SendType::CollectDiamond), 1);
    EXPECT_FALSE(Shown(tipButton));
    EXPECT_EQ(FlyingCoins(), 1);
    // The payment comes at once, but the window needs a moment to pop out before it leaves the
    // list.
    Seconds(0.3);
    EXPECT_FALSE(DiamondWindowOpen());
}

TEST_F(HudWindowsTest, TheDiamondAdvertisementPaysTenOnlyWhenItSucceeds) {
    AdManager* ads = AdManager::Instance();
    ASSERT_NE(ads, nullptr);
    // No advertisement: the tip says so and the window stays, the single diamond still there to take.
    WindowMgr::Instance().OpenWindow("ExtraDiamondWindow");
    ExtraDiamondWindow* window = ExtraDiamondWindow::Instance();
    window->OnADClick();
    EXPECT_TRUE(DiamondWindowOpen());
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0.0);
    // An advertisement that does not report success gives nothing.
    ads->SetProvider(AdProvider::Simulated);
    // The simulated provider needs time before it has an advertisement ready, and the click below
    // depends on one.
    Seconds(5.0);
    ASSERT_TRUE(ads->IsRewardADReady());
    window->OnADClick();
    // The click only starts the advertisement; this line decides how it ends.
    Do("ad fail");
    Seconds(1.0);
    // The window closes only on success, so after a failure the player can try again.
    EXPECT_TRUE(DiamondWindowOpen());
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0.0);
    Seconds(5.0);
    window->OnADClick();
    Do("ad complete");
    Seconds(1.0);
    // Exactly 10 from a balance of 0: the two earlier tries paid nothing, and the single diamond
    // is not added on top.
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 10.0);
    EXPECT_FALSE(DiamondWindowOpen());
}

}  // namespace
}  // namespace fry
