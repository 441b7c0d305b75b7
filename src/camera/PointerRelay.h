// Turns the primary pointer into the camera's press, drag and release messages, once per frame.
#pragma once

#include "platform/core/Math.h"

namespace fry {

class Input;

// It does not look at what lies under the pointer: a press on a button also reaches the camera, and a drag
// that starts on one pans it. With a window open over the two play windows, nothing is sent. The HUD window
// runs the one relay of the game in its per-frame step.
class PointerRelay {
public:
    // One frame's relay of the pointer: down, then held (with a drag when it has moved from the press),
    // then up, each on its own test.
    void Relay(const Input& input);

    // Where the press of the current gesture was and where the pointer is held now; zero between gestures.
    Vec2 firstInput{0.f};
    Vec2 inputPos{0.f};
};

}  // namespace fry
