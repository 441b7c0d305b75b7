// Collects log lines while it lives; tests use it to assert the exact texts the game logs.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace fry {

class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return m_lines; }
    bool Contains(LogLevel level, const std::string& text) const;
    bool ContainsSubstring(const std::string& part) const;
    int Count(LogLevel level) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    Log::Sink m_previous;
    bool m_echo;
};

}  // namespace fry
