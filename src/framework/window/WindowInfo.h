// The per-template settings of a window: its layer, animations, positions, mask, closer and group.
#pragma once

#include "framework/window/WindowEnums.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace fry {

class ComponentRegistry;

// Sits on a window template's root object beside the window's own component; every field is a template
// field of the same name.
class WindowInfo : public Component {
public:
    WindowType windowType = WindowType::Normal;
    OpenAnimType openAnimType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    float animTime = 0.3f;  // seconds, for either animation
    // A touch outside the window's content closes it (through a full-screen closer beneath the content).
    bool closeOnEmpty = false;
    // A dimming mask sits directly behind the window while it is open.
    bool mask = false;
    // Where the Position animation starts when opening and ends when closing (local position).
    Vec3 defaultPos{0.f};
    // The local position of the open window.
    Vec3 openPos{0.f};
    // Opening a window closes the open windows of its group; 0 is no group.
    int group = 0;

    static void Register(ComponentRegistry& registry);
};

}  // namespace fry
