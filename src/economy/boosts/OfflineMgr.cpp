// Offline earnings.
#include "economy/boosts/OfflineMgr.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "economy/boosts/IOfflineWindow.h"
#include "framework/save/LocalSave.h"
#include "framework/tools/TimeMgr.h"
#include "platform/core/Log.h"

namespace fry {

void OfflineMgr::Init() {
    const std::string text = LocalSave::GetString(OFFLINE_DATE_KEY, "0");
    int64_t date = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), date);
    if (error != std::errc() || end != text.data() + text.size()) {
        Log::Warning(std::string("OfflineMgr: ") + OFFLINE_DATE_KEY + " holds \"" + text +
                     "\", not a time; read as never paused");
        date = 0;
    }
    // A stamp before 1970 or after the clock's now cannot be a pause of this game: read as never paused, so
    // no time away is paid for it and none is taken off.
    const int64_t now = TimeMgr::GetTimeStamp(true);
    if (date < 0 || date > now + kClockSlack) {
        LocalSave::ReportBadValue(
            OFFLINE_DATE_KEY, "\"" + text + "\"",
            date < 0 ? "a time before 1970" : "a time after now (" + std::to_string(now) + ")",
            "0 (never paused)");
        date = 0;
    }
    m_offlineDate = date;
    hasInit = true;
}

void OfflineMgr::SetOfflineDate(int64_t date) {
    m_offlineDate = date;
    LocalSave::SetString(OFFLINE_DATE_KEY, std::to_string(date));
}

void OfflineMgr::OnPause(bool pause) {
    if (!hasInit) return;
    const int64_t now = TimeMgr::GetTimeStamp(true);
    if (pause) {
        SetOfflineDate(now);
        return;
    }
    int64_t off = m_offlineDate == 0 ? 0 : now - m_offlineDate;
    off = std::min<int64_t>(off, maxOffTime);
    Log::Info("OffTime :" + std::to_string(off));
    SetOfflineDate(TimeMgr::GetTimeStamp(true));
    // A clock set backwards gives a negative time away, below the threshold.
    if (off < showWindowTime) return;
    if (m_window)
        m_window->OpenWindow(off);
    else
        Log::Warning("OfflineMgr: no offline window to offer " + std::to_string(off) + " seconds of income");
}

}  // namespace fry
