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

// Kept by the tween system after it ends and used again for a later tween (Reset in between).
struct Tween {
    uint64_t id = 0;
    DriverSlot driver;
    const void* key = nullptr;
    ObjectLink link;
    // Moved out of its place while it runs (Tweens' Call), so that one replacing itself or killing its tween
    // never frees the code that runs.
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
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

    // Back to a fresh tween's state: the driver and callbacks (with their captures) are freed.
    void Reset() {
        driver.Clear();
        onUpdate = nullptr;
        onComplete = nullptr;
        id = 0;
        key = nullptr;
        link = {};
        duration = 0.f;
        delay = 0.f;
        delayElapsed = 0.0;
        playTime = 0.0;
        loops = 1;
        loopType = LoopType::Restart;
        ease = Ease::OutQuad;
        active = true;
        paused = false;
        started = false;
        unscaled = false;
    }
};

}  // namespace fry
