// One tween's state inside the tween system: timing, loops, keys, links and callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/scene/CachedHandle.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenRef.h"

namespace fry {

// A scene object a tween depends on, by handle: looking it up never touches a destroyed object.
struct ObjectLink {
    Scene* scene = nullptr;
    CachedHandle object;
    bool Alive() { return !scene || object.Get(*scene) != nullptr; }
};

struct Tween {
    uint64_t id = 0;
    std::unique_ptr<TweenDriver> driver;
    const void* key = nullptr;
    ObjectLink link;
    // Shared so that a callback replacing itself (or killing its tween) never frees the code that runs.
    std::shared_ptr<const std::function<void()>> onUpdate;
    std::shared_ptr<const std::function<void()>> onComplete;
    float duration = 0.f;
    float delay = 0.f;
    double delayElapsed = 0.0;
    double playTime = 0.0;  // time since the start, after the delay
    int loops = 1;          // cycles in all; negative: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool active = true;
    bool paused = false;
    bool started = false;  // the start value has been read
    bool unscaled = false;
};

}  // namespace fry
