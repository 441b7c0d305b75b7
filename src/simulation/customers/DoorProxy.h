// The restaurant's door: its two leaves swing open while a customer stands in its trigger area and close
// behind the last one.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace fry {

class Collider;
class GameObject;
class Transform;

// On the door object, beside a trigger collider. The leaves "LeftDoor" and "RightDoor" turn about their
// local z axis (the door object stands them upright).
class DoorProxy : public Component {
public:
    static constexpr float kOpenAngle = 160.f;
    static constexpr float kSwingTime = 0.5f;
    static constexpr const char* kCustomerLayer = "Customer";

    // outOpen: the customer comes from the −x side, so the leaves swing the other way.
    void EnableDoor(bool open, bool outOpen);

    bool isOpen = false;
    float openAngle = kOpenAngle;
    std::vector<ObjectHandle> inRangeList;

    Transform* leftDoor() const { return m_leftDoor; }
    Transform* rightDoor() const { return m_rightDoor; }

protected:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Swing(Transform* leaf, float angle);

    Transform* m_leftDoor = nullptr;
    Transform* m_rightDoor = nullptr;
};

}  // namespace fry
