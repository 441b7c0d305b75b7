// The door's leaves and who stands in its way.
#include "simulation/customers/DoorProxy.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Layers.h"
#include "platform/tween/Tweens.h"

namespace fry {

// Swings two door leaves in opposite directions while at least one object on the customer layer is
// inside the trigger. Enter and exit keep a list of handles, and isOpen makes the leaves move only
// for the first arrival and the last departure. Swing drops a running tween on a leaf before it
// starts the next.
void DoorProxy::Awake() {
    m_leftDoor = transform().Find("LeftDoor");
    m_rightDoor = transform().Find("RightDoor");
    if (!m_leftDoor || !m_rightDoor)
        Log::Warning("DoorProxy: " + gameObject().Name() + " lacks its LeftDoor or RightDoor leaf");
    openAngle = kOpenAngle;
}

void DoorProxy::OnTriggerEnter(Collider& other) {
    GameObject& go = other.gameObject();
    if (go.Layer() != Layers::NameToLayer(kCustomerLayer)) return;
    // Each object is entered once, so the single erase on exit removes it and the list can become
    // empty.
    if (std::find(inRangeList.begin(), inRangeList.end(), go.Handle()) == inRangeList.end())
        inRangeList.push_back(go.Handle());
    if (isOpen) return;
    isOpen = true;
    // The first customer decides the side: with the door at x 0, one at x -2 gives outOpen true,
    // so the left leaf turns to 160 and the right to -160.
    EnableDoor(true, go.transform().Position().x < transform().Position().x);
}

void DoorProxy::OnTriggerExit(Collider& other) {
    GameObject& go = other.gameObject();
    if (go.Layer() != Layers::NameToLayer(kCustomerLayer)) return;
    auto it = std::find(inRangeList.begin(), inRangeList.end(), go.Handle());
    if (it != inRangeList.end()) inRangeList.erase(it);
    if (isOpen && inRangeList.empty()) {
        isOpen = false;
        EnableDoor(false, false);
    }
}

void DoorProxy::EnableDoor(bool open, bool outOpen) {
    const float sign = outOpen ? 1.f : -1.f;
    Swing(m_leftDoor, open ? sign * openAngle : 0.f);
    Swing(m_rightDoor, open ? -sign * openAngle : 0.f);
}

void DoorProxy::Swing(Transform* leaf, float angle) {
    Tweens* tweens = Engine::CurrentTweens();
    if (!leaf || !tweens) return;
    // A leaf still swinging the other way turns back from where it is.
    tweens->KillAll(leaf);
    tweens->LocalRotate(*leaf, Vec3(0.f, 0.f, angle), kSwingTime).SetEase(Ease::InQuad);
}

}  // namespace fry
