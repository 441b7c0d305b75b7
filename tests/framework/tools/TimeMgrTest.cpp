// Tests of time stamps: seconds rounded half to even, milliseconds as they are, the date-time text.
#include "framework/tools/TimeMgr.h"

#include <gtest/gtest.h>

#include <regex>

#include "framework/core/Send.h"
#include "platform/core/LogCapture.h"
#include "platform/core/WallClock.h"

namespace fry {
namespace {

// Checks time stamps, the date-time text and the time-update message against a clock that a test
// can fix. The fixture lends its clock to TimeMgr by address, and TearDown withdraws it before the
// singletons are destroyed. The message test follows a handler from Init, through two sends, to
// its removal by Clear.
class TimeMgrTest : public ::testing::Test {
protected:
    void SetUp() override { TimeMgr::SetClock(&m_clock); }
    void TearDown() override {
        TimeMgr::SetClock(nullptr);
        ISingleton::DestroyAllForTests();
    }
    WallClock m_clock;
};

TEST_F(TimeMgrTest, SecondsRoundToTheNearestWithHalvesToEven) {
    // 1500 and 2500 both give 2, since a half goes to the even neighbour, while 2499 and 2501
    // round to the nearer second.
    const struct {
        int64_t millis;
        int64_t seconds;
    } cases[] = {{1500, 2}, {2500, 2}, {2501, 3}, {2499, 2}, {3500, 4}, {0, 0}, {1766464263499, 1766464263}};
    for (const auto& c : cases) {
        m_clock.SetFixed(c.millis);
        EXPECT_EQ(TimeMgr::GetTimeStamp(true), c.seconds) << c.millis;
        EXPECT_EQ(TimeMgr::GetTimeStamp(false), c.millis);
    }
}

TEST_F(TimeMgrTest, WithoutAClockTheSystemTimeIsUsed) {
    TimeMgr::SetClock(nullptr);
    // Two readings of the system time bracket the stamp, so no tolerance has to be chosen.
    const int64_t before = WallClock::SystemUtcMillis();
    const int64_t stamp = TimeMgr::GetTimeStamp(false);
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, WallClock::SystemUtcMillis());
}

TEST_F(TimeMgrTest, DateTimeTextIsMonthDayYearAndTwelveHourTime) {
    m_clock.SetFixed(1766464263000);
    // Only the shape of the text is matched, not its digits.
    EXPECT_TRUE(std::regex_match(TimeMgr::GetTimeDesc(),
                                 std::regex(R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d\d:\d\d [AP]M)")))
        << TimeMgr::GetTimeDesc();
}

TEST_F(TimeMgrTest, TimeUpdateHandlerNeedsItsRecord) {
    TimeMgr::Instance().Init();
    LogCapture cap;
    Send::SendMsg(TimeUpdateMsg{});
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
    // Only a send that goes around the typed entry point can arrive bare.
    Send::Instance().BaseSendMsg(SendType::TimeUpdate, Payload::Empty());
    EXPECT_TRUE(
        cap.Contains(LogLevel::Error, "Message TimeUpdate (1): payload missing or not TimeUpdateMsg"));
    TimeMgr::Instance().Clear();
    // Clear must take the handler off Send again.
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::TimeUpdate), 0u);
}

}  // namespace
}  // namespace fry
