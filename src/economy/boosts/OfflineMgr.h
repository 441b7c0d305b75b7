// Offline earnings: the time of the last pause, and the offer of up to five minutes of income on return.
#pragma once

#include <cstdint>

#include "framework/core/Singleton.h"

namespace fry {

class IOfflineWindow;

// The pause time is saved under "OfflineDate" (whole UTC seconds as decimal text, "0" = never paused), one
// key for the whole game, written on every assignment.
class OfflineMgr : public Singleton<OfflineMgr> {
public:
    static constexpr const char* OFFLINE_DATE_KEY = "OfflineDate";
    // How far past the clock's now a saved pause may lie and still be taken (a clock set back by hand).
    static constexpr int64_t kClockSlack = 24 * 60 * 60;

    OfflineMgr() = default;

    // Before ADMgr and the worlds: reads the date without writing it. A text that is not a number is
    // logged and read as never paused.
    void Init();
    // True when the application quits or loses focus: the date becomes now. False when it regains focus
    // and when play starts: the seconds away (at most maxOffTime) are counted, the date becomes now, and
    // from showWindowTime seconds on the offline window is opened with them. Nothing before Init.
    void OnPause(bool pause);

    int64_t OfflineDate() const { return m_offlineDate; }
    void SetOfflineDate(int64_t date);

    // The interface's offline window; without one a due offer is logged and dropped.
    void SetOfflineWindow(IOfflineWindow* window) { m_window = window; }

    bool hasInit = false;
    int maxOffTime = 300;
    int showWindowTime = 60;

private:
    int64_t m_offlineDate = 0;
    IOfflineWindow* m_window = nullptr;
};

}  // namespace fry
