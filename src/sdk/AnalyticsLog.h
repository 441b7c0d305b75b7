// The desktop analytics service: every event as one JSON line in analytics.jsonl beside the save file.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/core/Singleton.h"

namespace fry {

// A line is {"time":"2026-12-23T04:31:03.250Z","utcMillis":...,"kind":"design"|"custom","name":...} and,
// for custom events, "params":[...]. The time comes from the engine's wall clock. With the save store in
// memory (":memory:") or no engine at all, events are kept in memory only; a file that cannot be written is
// logged once per path and the events are kept in memory instead.
class AnalyticsLog : public Singleton<AnalyticsLog> {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    AnalyticsLog() = default;

    void DesignEvent(const std::string& eventName);
    void CustomEvent(const std::string& eventName, const std::vector<std::string>& parameters);

    // The events kept in memory, oldest first.
    const std::vector<nlohmann::ordered_json>& Events() const { return m_memory; }
    // Names of the kept events, oldest first (tests and tools).
    std::vector<std::string> EventNames() const;
    // Where the next event goes: the file beside the save store, or empty for memory.
    static std::string TargetPath();

    // "2026-12-23T04:31:03.250Z" for UTC milliseconds since 1970.
    static std::string UtcText(int64_t utcMillis);

private:
    void Write(nlohmann::ordered_json line);

    std::vector<nlohmann::ordered_json> m_memory;
    std::string m_failedPath;  // the last path that could not be written, so it is reported once
};

}  // namespace fry
