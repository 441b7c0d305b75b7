// The analytics side of the publisher's facade: custom events and the design events of the advertisements.
#pragma once

#include <string>
#include <vector>

namespace fry {

// A static class: events go to the analytics service (AnalyticsLog on the desktop).
class SDKBundle {
public:
    SDKBundle() = delete;

    // The largest number of parameters a custom event should carry.
    static constexpr int maxEventCount = 4;
    // Sent on every floor unlock with [world index, floor index] as text.
    static constexpr const char* UNLOCK_FLOOR_EVENT = "Unlock_Floor";

    // More than maxEventCount parameters logs an error under "Event Error"; the event is sent in every case.
    static void TrackCustomEvent(const std::string& eventName, const std::vector<std::string>& parameters);
    // "Unlock_Floor" with the two indices formatted as decimal text.
    static void TrackUnlockFloor(int worldIndex, int floorIndex);
    // A design event (advertisement progress: button click, showed, done, not loaded, failed).
    static void TrackDesignEvent(const std::string& eventName);
};

}  // namespace fry
