// Where the HUD shows each mission place: the start of a claimed reward's flying coins.
#pragma once

#include "platform/core/Math.h"

namespace fry {

// Filled in by the HUD window; the mission model runs without one (the coins then start at the origin).
class IMissionPlaceSource {
public:
    virtual ~IMissionPlaceSource() = default;
    // The world position of the item of place missionPlace (1 to 3).
    virtual Vec3 GetMissionPlace(int missionPlace) const = 0;
};

}  // namespace fry
