// What the start-up component calls in the layers above the framework: the ordered manager list, the
// per-frame ticks and the offline-earnings pause. The app fills it in before the first scene starts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/core/Singleton.h"

namespace fry {

class LaunchHooks : public Singleton<LaunchHooks> {
public:
    struct Manager {
        std::string name;
        std::function<void()> init;
    };

    // InitLogic's managers, in their start-up order.
    std::vector<Manager> managers;
    // The managers ticked every frame, in their order, with the frame's game time.
    std::vector<std::function<void(float deltaTime)>> ticks;
    // The offline-earnings manager's pause step (true: the game is paused or quitting).
    std::function<void(bool)> offlinePause;

    void OfflinePause(bool paused) const {
        if (offlinePause) offlinePause(paused);
    }
};

}  // namespace fry
