// What a component implements to receive pointer events from the interface's event system.
#pragma once

#include "platform/core/Math.h"

namespace fry {

class GameObject;
struct RaycastResult;

struct PointerEventData {
    Vec2 position{0.f};                      // screen pixels, origin bottom-left
    Vec2 pressPosition{0.f};                 // where the current or last press started
    GameObject* pointerEnter = nullptr;      // the object that took the hover
    GameObject* pointerPress = nullptr;      // the object that took the press
    const RaycastResult* raycast = nullptr;  // the interface hit under the pointer, or nullptr
};

// The event system looks from the hit object up through its parents for the first object with an active
// component implementing this, and sends each event to every such component on that object.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& /*data*/) {}
    virtual void OnPointerExit(const PointerEventData& /*data*/) {}
    virtual void OnPointerDown(const PointerEventData& /*data*/) {}
    virtual void OnPointerUp(const PointerEventData& /*data*/) {}
    // Pressed and released over the same handler object.
    virtual void OnPointerClick(const PointerEventData& /*data*/) {}
};

}  // namespace fry
