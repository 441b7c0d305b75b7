// The offline-earnings offer as the economy sees it: opened with the counted seconds away.
#pragma once

#include <cstdint>

namespace fry {

// Filled in by the offline window, which values the offer at the current world's income per second times
// offlineTime and shows nothing when that is 0 or less.
class IOfflineWindow {
public:
    virtual ~IOfflineWindow() = default;
    virtual void OpenWindow(int64_t offlineTime) = 0;
};

}  // namespace fry
