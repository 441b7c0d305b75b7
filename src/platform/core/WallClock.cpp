// The wall clock (UTC).
#include "platform/core/WallClock.h"

#include <chrono>

namespace fry {

// Gives the pinned time if there is one, otherwise system time plus an accumulated offset.
int64_t WallClock::SystemUtcMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t WallClock::UtcMillis() const {
    if (m_fixed) return *m_fixed;
    return SystemUtcMillis() + m_offset;
}

void WallClock::SetFixed(int64_t utcMillis) {
    m_fixed = utcMillis;
}

void WallClock::SetSystem() {
    m_fixed.reset();
}

void WallClock::Advance(int64_t millis) {
    // Pinned at 1000, advancing 500 gives 1500 but leaves the offset alone, so SetSystem discards
    // that move.
    if (m_fixed)
        *m_fixed += millis;
    else
        m_offset += millis;
}

}  // namespace fry
