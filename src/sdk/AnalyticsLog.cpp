// The desktop analytics service.
#include "sdk/AnalyticsLog.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace fry {

// Turns each event into a JSON object, stamps it with the time and appends it to a file or keeps
// it in memory. DesignEvent and CustomEvent only fill in the fields; Write adds the stamp and asks
// TargetPath for the destination on every event, so a change of save store takes effect at the
// next one.
void AnalyticsLog::DesignEvent(const std::string& eventName) {
    nlohmann::ordered_json line;
    line["kind"] = "design";
    line["name"] = eventName;
    Write(std::move(line));
}

void AnalyticsLog::CustomEvent(const std::string& eventName, const std::vector<std::string>& parameters) {
    nlohmann::ordered_json line;
    line["kind"] = "custom";
    line["name"] = eventName;
    line["params"] = parameters;
    Write(std::move(line));
}

// Covers only the events kept in memory; those written to the file do not appear.
std::vector<std::string> AnalyticsLog::EventNames() const {
    std::vector<std::string> names;
    names.reserve(m_memory.size());
    for (const nlohmann::ordered_json& line : m_memory)
        names.push_back(line.value("name", ""));
    return names;
}

std::string AnalyticsLog::TargetPath() {
    Engine* engine = Engine::Current();
    if (!engine) return {};
    const std::string& savePath = engine->Prefs().Path();
    if (savePath.empty() || savePath == ":memory:") return {};
    // A save at /data/prefs.json gives /data/analytics.jsonl.
    return (std::filesystem::path(savePath).parent_path() / kFileName).string();
}

std::string AnalyticsLog::UtcText(int64_t utcMillis) {
    int64_t seconds = utcMillis / 1000;
    int64_t millis = utcMillis % 1000;
    // Division rounds toward zero, so times before 1970 need a borrow: -250 gives 0 s and -250 ms,
    // then -1 s and 750 ms, printed as 1969-12-31T23:59:59.750Z.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[96];  // room for any int field, as the compiler counts it
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return buf;
}

void AnalyticsLog::Write(nlohmann::ordered_json line) {
    Engine* engine = Engine::Current();
    const int64_t now = engine ? engine->Clock().UtcMillis() : WallClock::SystemUtcMillis();
    // The stamp first, so the file reads in time order at a glance.
    nlohmann::ordered_json stamped;
    stamped["time"] = UtcText(now);
    stamped["utcMillis"] = now;
    for (auto it = line.begin(); it != line.end(); ++it)
        stamped[it.key()] = *it;

    const std::string path = TargetPath();
    if (!path.empty()) {
        std::ofstream file(path, std::ios::app);
        // Texts that are not UTF-8 are written with replacement characters rather than refused.
        if (file)
            file << stamped.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        // A file that did not open fails this test too, so it also falls through to memory.
        if (file) return;
        // Only the latest failing path is remembered, so repeated failures there log once.
        if (m_failedPath != path) {
            Log::Error("AnalyticsLog: cannot write " + path + "; events are kept in memory");
            m_failedPath = path;
        }
    }
    m_memory.push_back(std::move(stamped));
}

}  // namespace fry
