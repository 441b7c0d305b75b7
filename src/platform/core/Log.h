// The engine's three-level log: one line per message to standard error, with a capture hook for tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace fry {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // A sink receives every line instead of standard error; returns the previous sink.
    static Sink SetSink(Sink sink);
    // Lines below this level are dropped (benchmarks and noisy tools raise it).
    static void SetMinLevel(LogLevel level);
    static const char* Prefix(LogLevel level);
};

}  // namespace fry
