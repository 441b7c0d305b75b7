// Wall-clock time stamps and the local date-time text.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/Messages.h"
#include "framework/core/Singleton.h"
#include "framework/core/Subscription.h"

namespace fry {

class WallClock;

class TimeMgr : public Singleton<TimeMgr> {
public:
    TimeMgr() = default;

    // The clock to read instead of the engine's (tests, tools); null: the engine's, else the system clock.
    static void SetClock(const WallClock* clock);
    // Time since 1970-01-01 00:00:00 UTC: whole seconds when bflag, else milliseconds; halves go to the even
    // neighbour.
    static int64_t GetTimeStamp(bool bflag);
    // The current local date and time, "12/23/2026 4:31:03 AM".
    static std::string GetTimeDesc();

    // Start and stop listening to the TimeUpdate message.
    void Init();
    void Clear();
    // Needs the record and reads nothing from it.
    void OnTimeUpdate(const TimeUpdateMsg& msg);

private:
    float m_curTime = 0.f;
    Subscriptions m_subscriptions;
};

}  // namespace fry
