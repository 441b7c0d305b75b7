// Collects log lines for tests.
#include "platform/core/LogCapture.h"

#include <cstdio>

namespace fry {

// Installs a sink that stores each line passing the log's level threshold, and puts the previous
// sink back on destruction, so nested captures must end in reverse order.
LogCapture::LogCapture(bool echo) : m_echo(echo) {
    m_previous = Log::SetSink([this](LogLevel level, const std::string& text) {
        m_lines.push_back({level, text});
        // Echo writes to stderr directly, because Log::Write would call this same sink again
        // without end.
        if (m_echo) std::fprintf(stderr, "%s%s\n", Log::Prefix(level), text.c_str());
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(m_previous);
}

bool LogCapture::Contains(LogLevel level, const std::string& text) const {
    for (const auto& l : m_lines)
        if (l.level == level && l.text == text) return true;
    return false;
}

bool LogCapture::ContainsSubstring(const std::string& part) const {
    for (const auto& l : m_lines)
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& l : m_lines)
        if (l.level == level) ++n;
    return n;
}

}  // namespace fry
