// Pointer presses on scene colliders: OnMouseDown on press, OnMouseUpAsButton on release over the same
// object.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"

namespace fry {

class Scene;

// The interface's event system calls it with the pointer's ray when the pointer is not over the interface.
class PointerColliderRelay {
public:
    // The object of the nearest non-trigger collider along the ray, on any layer; nullptr when none.
    static GameObject* Pick(const Scene& scene, const Ray& ray);

    // Remembers the object under the ray and sends OnMouseDown to each of its components.
    void OnPress(const Scene& scene, const Ray& ray);
    // Sends OnMouseUpAsButton to the pressed object's components if the ray still picks it; then forgets it.
    void OnRelease(const Scene& scene, const Ray& ray);
    // Forgets the press (the pointer went to the interface, or the press was taken for a camera drag).
    void Cancel() { m_pressed = {}; }
    ObjectHandle Pressed() const { return m_pressed; }

private:
    // Sends to each component of the object, re-checking the object before each call.
    template <class Send>
    static void ForEachComponent(const Scene& scene, ObjectHandle target, Send&& send);

    ObjectHandle m_pressed;  // by handle: the object may be destroyed between press and release
};

}  // namespace fry
