// The analytics side of the facade.
#include "sdk/SDKBundle.h"

#include "platform/core/Log.h"
#include "sdk/AnalyticsLog.h"

namespace fry {

// Checks and formats events, then hands them to the single AnalyticsLog; nothing is stored here.
void SDKBundle::TrackCustomEvent(const std::string& eventName, const std::vector<std::string>& parameters) {
    // Four parameters pass silently; five log an error and are still all sent.
    if (parameters.size() > static_cast<size_t>(maxEventCount))
        Log::Error("Event Error: More than  " + std::to_string(maxEventCount) +
                   " events count, please use other methods!");
    AnalyticsLog::Instance().CustomEvent(eventName, parameters);
}

void SDKBundle::TrackUnlockFloor(int worldIndex, int floorIndex) {
    // World 2, floor 7 goes out as the texts "2" and "7", in that order.
    TrackCustomEvent(UNLOCK_FLOOR_EVENT, {std::to_string(worldIndex), std::to_string(floorIndex)});
}

void SDKBundle::TrackDesignEvent(const std::string& eventName) {
    AnalyticsLog::Instance().DesignEvent(eventName);
}

}  // namespace fry
