// The wall clock (UTC), injectable so that tests and scripts can set and move it.
#pragma once

#include <cstdint>
#include <optional>

namespace fry {

class WallClock {
public:
    // UTC milliseconds since 1970: the system clock plus an offset, or a fixed time once set.
    int64_t UtcMillis() const;
    int64_t UtcSeconds() const { return UtcMillis() / 1000; }

    // Pins the clock to a fixed time; it then moves only when advanced (tests, headless runs).
    void SetFixed(int64_t utcMillis);
    // Follows the system clock again (keeping any offset).
    void SetSystem();
    bool IsFixed() const { return m_fixed.has_value(); }
    // Moves the clock by a signed amount, fixed or not.
    void Advance(int64_t millis);

    static int64_t SystemUtcMillis();

private:
    std::optional<int64_t> m_fixed;
    int64_t m_offset = 0;
};

}  // namespace fry
