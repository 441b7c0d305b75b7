// The pop-in and pop-out of a window's content: its root scaled from nothing to full size and back.
#pragma once

#include <functional>

#include "platform/tween/TweenRef.h"

namespace fry {

class GameObject;
class Transform;

// One tween at a time: a pop-out started during the pop-in takes over from wherever the pop-in had got to,
// and a second pop-out while one runs changes nothing (the first one's completion still closes the window).
// The tweens run in unscaled time, like the window system's own animations, and end with the window object.
class PopScale {
public:
    static constexpr float kTime = 0.2f;

    // Scale zero, then grow to one over kTime.
    void PopIn(Transform& root, GameObject& window);
    // Shrink to zero over kTime, then done.
    void PopOut(Transform& root, GameObject& window, std::function<void()> done);
    // A pop-out is running.
    bool Closing() const { return m_closing && m_tween.IsActive(); }

private:
    TweenRef m_tween;
    bool m_closing = false;
};

}  // namespace fry
