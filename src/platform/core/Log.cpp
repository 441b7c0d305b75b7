// The engine's three-level log.
#include "platform/core/Log.h"

#include <cstdio>
#include <utility>

namespace fry {

namespace {
// Info, Warning and Error all go through Write, which drops lines below the threshold and passes
// the rest to the sink or, without one, to standard error. The sink and threshold are
// function-local statics, built on first use, so another static's constructor can already log.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& MinLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
}  // namespace

const char* Log::Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

void Log::Write(LogLevel level, std::string_view text) {
    if (level < MinLevel()) return;
    auto& sink = CurrentSink();
    if (sink) {
        sink(level, std::string(text));
        return;
    }
    // The line is assembled first so that it goes out in one fwrite; a sink gets the text without
    // prefix or newline.
    std::string line = Prefix(level);
    line.append(text);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

Log::Sink Log::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}
void Log::SetMinLevel(LogLevel level) {
    MinLevel() = level;
}

}  // namespace fry
