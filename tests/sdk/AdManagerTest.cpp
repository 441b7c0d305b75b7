// Tests of the rewarded-advertisement facade over its desktop networks: readiness, the design events of each
// path, the reward hand-over 0.1 s after the reward, failures, the persisted count and the covering panel.
#include "sdk/AdManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../economy/EconomyTestBase.h"
#include "platform/core/LogCapture.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "sdk/AnalyticsLog.h"
#include "sdk/SimulatedAdProvider.h"

namespace fry {
namespace {

using Names = std::vector<std::string>;

class AdManagerTest : public test::EconomyTestBase {
protected:
    // A fixed clock keeps the tests independent of the date of the machine they run on.
    void SetUp() override { engine.Clock().SetFixed(1'766'000'000'000); }

    // The manager with the simulated network, already loaded.
    SimulatedAdProvider& ReadySimulated() {
        // The cast holds because the simulated network is the one asked for in the same call.
        // SetReady then skips the three seconds of loading.
        auto& sim =
            static_cast<SimulatedAdProvider&>(AdManager::Instance()->SetProvider(AdProvider::Simulated));
        sim.SetReady(true);
        return sim;
    }
    // Runs frames of `step` real seconds until `seconds` have passed (binary fractions keep the sums exact).
    void Run(float seconds, float step = 0.25f) {
        // The small margin stops a rounding error in the sum from adding a frame: Run(1.f) gives
        // exactly four frames of 0.25 s. A length that is no multiple of the step runs over by
        // part of a frame.
        for (float t = 0.f; t < seconds - 1e-4f; t += step)
            engine.Frame(step);
    }
    static Names Events() { return AnalyticsLog::Instance().EventNames(); }

    // Counters rather than flags, so that a callback called twice shows up as 2.
    int done = 0;
    int failed = 0;
};

TEST_F(AdManagerTest, TheSimulatedNetworkLoadsInThreeSecondsOfRealTimeEvenWhileTheGameIsPaused) {
    // Set up without ReadySimulated, because the loading time itself is measured here.
    AdManager* ads = AdManager::Setup(AdProvider::Simulated);
    ASSERT_NE(ads, nullptr);
    // At time scale 0 scaled time stands still, so the loading can only finish if it counts real
    // time.
    engine.Time().SetTimeScale(0.f);
    EXPECT_FALSE(ads->IsRewardADReady());
    // Eleven frames of 0.25 s, one short of the three seconds; the single frame below completes
    // them.
    Run(2.75f);
    EXPECT_FALSE(ads->IsRewardADReady());
    engine.Frame(0.25f);
    EXPECT_TRUE(ads->IsRewardADReady());
}

TEST_F(AdManagerTest, WithNothingLoadedOnlyTheClickAndTheRateLimitedNotLoadedEventsGoOut) {
    AdManager* ads = AdManager::Setup(AdProvider::None);
    ads->ShowRewardAD(
        "Offline", [this] { ++done; }, [this] { ++failed; });
    ads->ShowRewardAD("Offline", [this] { ++done; });  // inside the period: the click only
    EXPECT_EQ(Events(), (Names{"ad_Offline_Reward_BtnClick", "ad_Total_Reward_Not_Load",
                               "ad_Offline_Reward_Not_Load", "ad_Offline_Reward_BtnClick"}));
    // Once the period has passed, the next click may report the missing advertisement again.
    Run(AdManager::kNotLoadedLogPeriod, 0.5f);
    ads->ShowRewardAD("AD_ExtraDiamond", [this] { ++done; });
    const Names all = Events();
    // The four events checked above are still in the log, so only the last three belong to this
    // click.
    EXPECT_EQ(Names(all.end() - 3, all.end()),
              (Names{"ad_AD_ExtraDiamond_Reward_BtnClick", "ad_Total_Reward_Not_Load",
                     "ad_AD_ExtraDiamond_Reward_Not_Load"}));
    EXPECT_FALSE(ads->IsPlayingAD());
    // Having nothing loaded does not count as a failed showing: the failed callback stays silent
    // too.
    EXPECT_EQ(done + failed, 0);
}

TEST_F(AdManagerTest, AWatchedAdvertisementPaysOnceATenthOfASecondAfterItsReward) {
    SimulatedAdProvider& sim = ReadySimulated();
    AdManager* ads = AdManager::Instance();
    ads->ShowRewardAD("FlyReword_Boost", [this] { ++done; });
    EXPECT_EQ(Events(), (Names{"ad_FlyReword_Boost_Reward_BtnClick", "ad_FlyReword_Boost_Reward_Showed"}));
    EXPECT_TRUE(ads->IsPlayingAD());
    EXPECT_EQ(ads->AdName(), "FlyReword_Boost");
    // The loaded advertisement is used up by its showing, so no second one can be offered
    // meanwhile.
    EXPECT_FALSE(ads->IsRewardADReady());

    // The count-down runs to its end: the reward event, then the close, in the same frame.
    Run(SimulatedAdProvider::kDefaultShowSeconds - 0.25f);
    // One frame before the end the panel is still up, which pins the length of the count-down to
    // the frame.
    EXPECT_TRUE(sim.IsShowing());
    engine.Frame(0.25f);
    EXPECT_FALSE(sim.IsShowing());
    EXPECT_EQ(Events().back(), "ad_FlyReword_Boost_Reward_Done");
    EXPECT_EQ(ads->AdName(), "");
    EXPECT_FALSE(ads->IsPlayingAD());
    // The count is raised and saved with the reward, before the callback has run.
    EXPECT_EQ(ads->RewardAdCount(), 1);
    EXPECT_EQ(engine.Prefs().GetInt(AdManager::REWARD_AD_COUNT, 0), 1);
    EXPECT_EQ(done, 0);

    // The frames add up to 0.06 s and then 0.11 s, one on each side of the 0.1 s delay.
    engine.Frame(0.06f);
    EXPECT_EQ(done, 0);
    engine.Frame(0.05f);
    EXPECT_EQ(done, 1);
    // A further second shows that the callback is not called again.
    Run(1.f);
    EXPECT_EQ(done, 1);
}

TEST_F(AdManagerTest, TheDoneCallbackWaitsForTheDelayWhenTheRewardComesBetweenFrames) {
    SimulatedAdProvider& sim = ReadySimulated();
    AdManager::Instance()->ShowRewardAD("Ad_Free_Upgrade", [this] { ++done; });
    // The reward is reported outside a frame here, so the delay has to be counted from the frames
    // that follow: 0.09 s is too early, 0.11 s is enough.
    sim.CompleteShowing();
    sim.CompleteShowing();  // a second report of the same showing pays nothing more
    engine.Frame(0.09f);
    EXPECT_EQ(done, 0);
    engine.Frame(0.02f);
    EXPECT_EQ(done, 1);
    Run(0.5f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(AdManager::Instance()->RewardAdCount(), 1);
    // The interstitial pause restarted with the hand-over, so only the half second after it counts.
    EXPECT_FLOAT_EQ(AdManager::Instance()->InterstitialTimer(), 0.5f);
}

TEST_F(AdManagerTest, AFailedShowingCallsOnlyTheFailedCallback) {
    SimulatedAdProvider& sim = ReadySimulated();
    AdManager* ads = AdManager::Instance();
    ads->ShowRewardAD(
        "Offline", [this] { ++done; }, [this] { ++failed; });
    sim.FailShowing();
    // Well beyond the 0.1 s reward delay, so a payment wrongly scheduled by the failure would have
    // arrived.
    Run(1.f);
    EXPECT_EQ(Events().back(), "ad_Offline_Reward_FailedShow");
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(ads->IsPlayingAD());
    EXPECT_EQ(ads->RewardAdCount(), 0);
    // The key must be absent altogether; reading it with a default of 0 could not tell a missing
    // key from a stored 0.
    EXPECT_FALSE(engine.Prefs().HasKey(AdManager::REWARD_AD_COUNT));
}

TEST_F(AdManagerTest, ANetworkThatFailsOnRequestReportsTheFailureOnTheNextFrame) {
    SimulatedAdProvider& sim = ReadySimulated();
    // The request itself now fails, unlike FailShowing, which ends a showing that has already
    // begun.
    sim.SetFailOnRequest(true);
    AdManager* ads = AdManager::Instance();
    ads->ShowRewardAD(
        "Offline", [this] { ++done; }, [this] { ++failed; });
    // The failure is not reported from inside ShowRewardAD, so the caller gets its callback only
    // after that call has returned.
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(sim.Panel(), nullptr);
    engine.Frame(0.02f);
    EXPECT_EQ(failed, 1);
    // The showed event goes out even though no panel ever came up, since the request was made
    // before the failure was known.
    EXPECT_EQ(Events(), (Names{"ad_Offline_Reward_BtnClick", "ad_Offline_Reward_Showed",
                               "ad_Offline_Reward_FailedShow"}));
    EXPECT_EQ(done, 0);
}

TEST_F(AdManagerTest, TheNextAdvertisementLoadsThreeSecondsAfterAShowing) {
    SimulatedAdProvider& sim = ReadySimulated();
    AdManager* ads = AdManager::Instance();
    ads->ShowRewardAD("Offline", [this] { ++done; });
    // Loading starts again when the showing ends, so the three seconds are counted from here: 2.75
    // s is too short, and one more frame completes them.
    sim.CompleteShowing();
    Run(2.75f);
    EXPECT_FALSE(ads->IsRewardADReady());
    engine.Frame(0.25f);
    EXPECT_TRUE(ads->IsRewardADReady());
    // Taken away by the test: it stays away until a showing starts loading again.
    sim.SetReady(false);
    Run(5.f);
    EXPECT_FALSE(ads->IsRewardADReady());
}

TEST_F(AdManagerTest, TheWatchedCountIsKeptAcrossRuns) {
    // Stored before this test first touches the manager, as an earlier run would have left it.
    engine.Prefs().SetInt(AdManager::REWARD_AD_COUNT, 7);
    SimulatedAdProvider& sim = ReadySimulated();
    EXPECT_EQ(AdManager::Instance()->RewardAdCount(), 7);
    AdManager::Instance()->ShowRewardAD("Offline", [this] { ++done; });
    sim.CompleteShowing();
    // The stored 7 goes up by one; a count that started afresh would write 1.
    EXPECT_EQ(engine.Prefs().GetInt(AdManager::REWARD_AD_COUNT, 0), 8);
}

TEST_F(AdManagerTest, TheInstantNetworkPaysOnTheNextFrameWithoutAPanel) {
    AdManager* ads = AdManager::Setup(AdProvider::Instant);
    // Ready without a single frame having run, as this network has no loading time.
    ASSERT_TRUE(ads->IsRewardADReady());
    ads->ShowRewardAD("FlyReword_Coin", [this] { ++done; });
    EXPECT_TRUE(ads->IsPlayingAD());
    engine.Frame(0.05f);  // reward and close
    EXPECT_FALSE(ads->IsPlayingAD());
    EXPECT_EQ(done, 0);
    // The delay before the payment applies to this network as well: the frame that brought the
    // reward did not pay.
    engine.Frame(0.1f);
    EXPECT_EQ(done, 1);
    // Ready again at once, where the simulated network needs three seconds after a showing.
    EXPECT_TRUE(ads->IsRewardADReady());
    EXPECT_EQ(engine.GetScene().FindByName(SimulatedAdProvider::kPanelName), nullptr);
}

TEST_F(AdManagerTest, TheShowingCoversTheScreenAndTakesEveryClick) {
    // A full-screen game button below.
    GameObject* game = engine.GetScene().CreateGameObject("GameCanvas");
    game->AddComponent<RectTransform>();
    // Any order below kPanelSortingOrder will do; the panel must be drawn and hit above this
    // canvas.
    game->AddComponent<Canvas>()->sortingOrder = 10;
    game->AddComponent<GraphicRaycaster>();
    GameObject* button = engine.GetScene().CreateGameObject("Button", &game->transform());
    // Stretched over the whole canvas, so the button would take the click at each of the points
    // tried below if the panel let it through.
    button->AddComponent<RectTransform>()->SetStretch();
    button->AddComponent<UIImage>();
    button->AddComponent<Button>();

    SimulatedAdProvider& sim = ReadySimulated();
    AdManager::Instance()->ShowRewardAD("Offline", [this] { ++done; });
    GameObject* panel = sim.Panel();
    ASSERT_NE(panel, nullptr);
    // The panel hangs under the manager's own object, not in the canvas of the game.
    EXPECT_TRUE(panel->transform().Parent() == &AdManager::Instance()->transform());
    EXPECT_EQ(panel->GetComponent<Canvas>()->sortingOrder, SimulatedAdProvider::kPanelSortingOrder);

    UISystem& ui = engine.UI();
    const int w = engine.ScreenWidth();
    const int h = engine.ScreenHeight();
    // Raycasts work on the rectangles of the last layout, so it has to be brought up to date after
    // the panel appears and again after it goes.
    ui.UpdateLayout(engine.GetScene(), w, h);
    // The centre and two opposite corners, 5 pixels in from the edges, so a blocker that is too
    // small is noticed.
    for (Vec2 p : {Vec2(w * 0.5f, h * 0.5f), Vec2(5.f, 5.f), Vec2(w - 5.f, h - 5.f)}) {
        const auto hits = ui.RaycastAll(engine.GetScene(), p);
        ASSERT_FALSE(hits.empty());
        // The first hit is the topmost one, the object that would receive the click.
        EXPECT_EQ(hits.front().gameObject->Name(), "Blocker");
    }
    bool labelled = false;
    for (Text* text : panel->GetComponentsInChildren<Text>())
        labelled = labelled || text->text == SimulatedAdProvider::kLabelText;
    EXPECT_TRUE(labelled);
    GameObject* countdown = engine.GetScene().FindByName("Countdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->GetComponent<Text>()->text, "Reward in 5");
    Run(1.5f);
    // Counting down from 5, the 3.5 s left after this run read 4 and are not cut down to 3.
    EXPECT_EQ(countdown->GetComponent<Text>()->text, "Reward in 4");

    sim.CompleteShowing();
    engine.Frame(0.02f);  // the panel goes at the end of the frame
    EXPECT_EQ(sim.Panel(), nullptr);
    EXPECT_EQ(engine.GetScene().FindByName(SimulatedAdProvider::kPanelName), nullptr);
    ui.UpdateLayout(engine.GetScene(), w, h);
    const auto hits = ui.RaycastAll(engine.GetScene(), Vec2(w * 0.5f, h * 0.5f));
    ASSERT_FALSE(hits.empty());
    // The button gets the click again, so no invisible blocker is left behind.
    EXPECT_EQ(hits.front().gameObject, button);
}

TEST_F(AdManagerTest, ChangingTheNetworkDuringAShowingTakesItsPanelDownAndPaysNothing) {
    SimulatedAdProvider& sim = ReadySimulated();
    AdManager* ads = AdManager::Instance();
    ads->ShowRewardAD(
        "Offline", [this] { ++done; }, [this] { ++failed; });
    ASSERT_NE(sim.Panel(), nullptr);
    // The network is replaced in the middle of its showing. From here on the test looks the panel
    // up by name instead of asking sim, which is no longer the current network.
    ads->SetProvider(AdProvider::None);
    EXPECT_FALSE(ads->IsPlayingAD());
    // Longer than the count-down and the reward delay together, so a reward still pending from the
    // old network would show.
    Run(6.f);
    EXPECT_EQ(engine.GetScene().FindByName(SimulatedAdProvider::kPanelName), nullptr);
    // Neither callback is called: the showing is dropped, not reported as failed.
    EXPECT_EQ(done + failed, 0);
}

TEST_F(AdManagerTest, TheManagerSurvivesSceneLoadsAndIsTheOnlyOne) {
    AdManager* ads = AdManager::Setup(AdProvider::None);
    EXPECT_TRUE(ads->gameObject().Persistent());
    EXPECT_EQ(AdManager::Instance(), ads);
    // The manager's object is marked persistent, so unloading the scene must leave the same
    // instance in place, not a newly made one.
    engine.GetScene().Unload();
    EXPECT_EQ(AdManager::Instance(), ads);
}

struct ProviderName {
    const char* text;
    // Empty when the text names no network.
    std::optional<AdProvider> kind;
};

TEST(AdProviderTest, TheSettingNamesTheNetwork) {
    // Names must match exactly, including case: "simulated" is a network and "Simulated" is not.
    const ProviderName cases[] = {{"simulated", AdProvider::Simulated},
                                  {"instant", AdProvider::Instant},
                                  {"none", AdProvider::None},
                                  {"Simulated", std::nullopt},
                                  {"", std::nullopt},
                                  {"fast", std::nullopt}};
    for (const ProviderName& c : cases)
        EXPECT_EQ(ParseAdProvider(c.text), c.kind) << c.text;
}

}  // namespace
}  // namespace fry
