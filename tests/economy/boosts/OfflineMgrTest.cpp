// Tests of the offline earnings: the pause date, the seconds counted on return (capped at 300, offered from
// 60), a backwards clock, a first return without a date, and a cold start through the start of play.
#include "economy/boosts/OfflineMgr.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../EconomyTestBase.h"
#include "economy/boosts/IOfflineWindow.h"
#include "framework/launch/BattleMgr.h"
#include "framework/launch/LaunchHooks.h"
#include "platform/core/LogCapture.h"
#include "platform/prefs/PrefStore.h"

namespace fry {
namespace {

// 2025-12-17 19:33:20 UTC, whole seconds.
constexpr int64_t kStartSeconds = 1'766'000'000;

// Keeps the seconds of each offer in call order, so a test can check both how often the window was
// opened and with what amount.
class FakeOfflineWindow : public IOfflineWindow {
public:
    void OpenWindow(int64_t offlineTime) override { opened.push_back(offlineTime); }
    std::vector<int64_t> opened;
};

// Fixes the clock and plugs in the fake window before each test, but leaves Init to the test body,
// because several tests must store a date first for Init to read.
class OfflineMgrTest : public test::EconomyTestBase {
protected:
    void SetUp() override {
        // The clock counts milliseconds while the stored date is in whole seconds, hence the
        // factor of 1000 here and in AdvanceSeconds.
        engine.Clock().SetFixed(kStartSeconds * 1000);
        offline.SetOfflineWindow(&window);
    }

    void AdvanceSeconds(int64_t seconds) { engine.Clock().Advance(seconds * 1000); }
    // The fallback text tells a key that was never written apart from a stored value.
    std::string StoredDate() { return engine.Prefs().GetString(OfflineMgr::OFFLINE_DATE_KEY, "absent"); }

    OfflineMgr& offline = OfflineMgr::Instance();
    FakeOfflineWindow window;
};

TEST_F(OfflineMgrTest, InitReadsTheDateWithoutWritingAndNothingHappensBeforeIt) {
    // Before Init both calls are ignored, so an early focus change cannot overwrite a saved date
    // that has not been read yet.
    offline.OnPause(true);
    offline.OnPause(false);
    EXPECT_TRUE(engine.Prefs().Keys().empty());
    EXPECT_FALSE(offline.hasInit);

    offline.Init();
    EXPECT_TRUE(offline.hasInit);
    EXPECT_EQ(offline.OfflineDate(), 0);
    EXPECT_TRUE(engine.Prefs().Keys().empty());
    EXPECT_EQ(offline.maxOffTime, 300);
    EXPECT_EQ(offline.showWindowTime, 60);
}

TEST_F(OfflineMgrTest, PausingStoresTheTimeAsDecimalText) {
    offline.Init();
    offline.OnPause(true);
    EXPECT_EQ(StoredDate(), std::to_string(kStartSeconds));
    EXPECT_EQ(offline.OfflineDate(), kStartSeconds);
}

// An empty offered means that no window may open. The logged text carries the count after the cap,
// so 600 seconds away is logged as 300, while a negative count is logged as it is.
struct AwayCase {
    const char* name;
    int64_t secondsAway;
    std::optional<int64_t> offered;
    const char* logged;
};

class OfflineAwayTest : public OfflineMgrTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(OfflineAwayTest, ResumingCountsTheTimeAwayAndOffersItFromAMinuteOn) {
    const AwayCase& c = GetParam();
    offline.Init();
    offline.OnPause(true);
    AdvanceSeconds(c.secondsAway);
    // Capturing starts after the pause, so the line that is found belongs to the return.
    LogCapture cap;
    offline.OnPause(false);
    EXPECT_TRUE(cap.Contains(LogLevel::Info, c.logged));
    if (c.offered)
        EXPECT_EQ(window.opened, std::vector<int64_t>{*c.offered});
    else
        EXPECT_TRUE(window.opened.empty());
    // The date is refreshed on every return.
    EXPECT_EQ(StoredDate(), std::to_string(kStartSeconds + c.secondsAway));
}

// 59 and 60 sit on either side of the smallest offer. The clock set back gives a negative count,
// which offers nothing but still moves the stored date to the earlier time.
INSTANTIATE_TEST_SUITE_P(
    Away, OfflineAwayTest,
    ::testing::Values(AwayCase{"ThirtySeconds", 30, std::nullopt, "OffTime :30"},
                      AwayCase{"JustUnderAMinute", 59, std::nullopt, "OffTime :59"},
                      AwayCase{"AMinute", 60, 60, "OffTime :60"},
                      AwayCase{"FourMinutes", 240, 240, "OffTime :240"},
                      AwayCase{"TenMinutesIsCappedAtFive", 600, 300, "OffTime :300"},
                      AwayCase{"ClockSetBackAnHour", -3600, std::nullopt, "OffTime :-3600"}),
    [](const ::testing::TestParamInfo<AwayCase>& param) { return std::string(param.param.name); });

TEST_F(OfflineMgrTest, AFirstReturnWithoutADateOffersNothingAndStoresNow) {
    offline.Init();
    AdvanceSeconds(10'000);
    LogCapture cap;
    // A date of 0 means never paused and is not used as a time: the count is 0, not the seconds
    // since 1970 cut to 300.
    offline.OnPause(false);
    EXPECT_TRUE(cap.Contains(LogLevel::Info, "OffTime :0"));
    EXPECT_TRUE(window.opened.empty());
    EXPECT_EQ(StoredDate(), std::to_string(kStartSeconds + 10'000));
}

TEST_F(OfflineMgrTest, AColdStartTenMinutesAfterQuittingOffersFiveMinutesOnceWhenPlayStarts) {
    engine.Prefs().SetString(OfflineMgr::OFFLINE_DATE_KEY, std::to_string(kStartSeconds - 600));
    // The start of play reaches the manager through this hook, so the offer is made without any
    // focus notification.
    LaunchHooks::Instance().offlinePause = [](bool paused) { OfflineMgr::Instance().OnPause(paused); };
    offline.Init();
    // Init must leave the stored date alone; refreshing it here would lose the 600 seconds before
    // play starts.
    EXPECT_EQ(StoredDate(), std::to_string(kStartSeconds - 600));
    BattleMgr::Instance().StartBattle();
    EXPECT_EQ(window.opened, std::vector<int64_t>{300});
    // The focus notification that follows finds the date just refreshed.
    AdvanceSeconds(1);
    offline.OnPause(false);
    // Only 1 second has passed since the refreshed date, far below 60, so the count of offers
    // stays at one.
    EXPECT_EQ(window.opened.size(), 1u);
}

TEST_F(OfflineMgrTest, AColdStartFortySecondsAfterQuittingOffersNothing) {
    engine.Prefs().SetString(OfflineMgr::OFFLINE_DATE_KEY, std::to_string(kStartSeconds - 40));
    offline.Init();
    offline.OnPause(false);
    EXPECT_TRUE(window.opened.empty());
}

TEST_F(OfflineMgrTest, ADateBefore1970OrPastNowIsLoggedAndReadAsNeverPaused) {
    // The limit for a future date is not now itself: one hour ahead is accepted, so that a clock
    // set back keeps its date, while a date far ahead is refused.
    struct Case {
        std::string stored;
        int64_t want;
        std::string logged;  // empty: nothing logged
    };
    const Case cases[] = {
        {"-1", 0, "LocalSave: OfflineDate holds \"-1\", a time before 1970; 0 (never paused) is used"},
        {"99999999999", 0, "LocalSave: OfflineDate holds \"99999999999\", a time after now (1766000000)"},
        {std::to_string(kStartSeconds + 3600), kStartSeconds + 3600, ""},  // a clock set back by an hour
        {std::to_string(kStartSeconds - 600), kStartSeconds - 600, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine.Prefs().SetString(OfflineMgr::OFFLINE_DATE_KEY, c.stored);
        LogCapture cap;
        // Init runs again on the same manager for each row, and must replace the date the row
        // before left behind.
        offline.Init();
        EXPECT_EQ(offline.OfflineDate(), c.want);
        if (c.logged.empty()) {
            EXPECT_EQ(cap.Count(LogLevel::Error), 0);
        } else {
            EXPECT_TRUE(cap.ContainsSubstring(c.logged));
        }
    }
}

TEST_F(OfflineMgrTest, ADamagedDateIsLoggedAndReadAsNeverPaused) {
    engine.Prefs().SetString(OfflineMgr::OFFLINE_DATE_KEY, "yesterday");
    LogCapture cap;
    offline.Init();
    EXPECT_TRUE(cap.Contains(
        LogLevel::Warning, "OfflineMgr: OfflineDate holds \"yesterday\", not a time; read as never paused"));
    EXPECT_EQ(offline.OfflineDate(), 0);
    // The unreadable text behaves like a missing date: the return counts nothing and opens no
    // window.
    offline.OnPause(false);
    EXPECT_TRUE(window.opened.empty());
}

TEST_F(OfflineMgrTest, WithoutAWindowADueOfferIsLoggedAndDropped) {
    offline.SetOfflineWindow(nullptr);
    offline.Init();
    offline.OnPause(true);
    // 120 seconds is above the minimum of 60, so an offer is due and only the missing window stops
    // it.
    AdvanceSeconds(120);
    LogCapture cap;
    offline.OnPause(false);
    EXPECT_TRUE(
        cap.Contains(LogLevel::Warning, "OfflineMgr: no offline window to offer 120 seconds of income"));
}

}  // namespace
}  // namespace fry
