// Wall-clock time stamps and the local date-time text.
#include "framework/tools/TimeMgr.h"

#include <cstdio>
#include <ctime>

#include "framework/core/Send.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Engine.h"

namespace fry {
namespace {

const WallClock*& ChosenClock() {
    static const WallClock* clock = nullptr;
    return clock;
}

int64_t NowUtcMillis() {
    if (const WallClock* chosen = ChosenClock()) return chosen->UtcMillis();
    if (Engine* engine = Engine::Current()) return engine->Clock().UtcMillis();
    return WallClock::SystemUtcMillis();
}

}  // namespace

void TimeMgr::SetClock(const WallClock* clock) {
    ChosenClock() = clock;
}

int64_t TimeMgr::GetTimeStamp(bool bflag) {
    const int64_t millis = NowUtcMillis();
    if (!bflag) return millis;
    // Whole seconds, rounded to nearest with an exact half going to the even second.
    int64_t seconds = millis / 1000;
    int64_t rest = millis % 1000;
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    if (rest > 500 || (rest == 500 && seconds % 2 != 0)) ++seconds;
    return seconds;
}

std::string TimeMgr::GetTimeDesc() {
    const std::time_t now = static_cast<std::time_t>(NowUtcMillis() / 1000);
    std::tm local{};
    localtime_r(&now, &local);
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, hour12, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
    return buf;
}

void TimeMgr::Init() {
    m_subscriptions.Add(this, &TimeMgr::OnTimeUpdate);
}

void TimeMgr::Clear() {
    m_subscriptions.Clear();
}

void TimeMgr::OnTimeUpdate(const TimeUpdateMsg& /*msg*/) {
    // The time ticks themselves are not used.
}

}  // namespace fry
