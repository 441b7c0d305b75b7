// The base of every behaviour attached to a scene object, with its lifecycle steps.
#pragma once

#include <cstdint>

namespace fry {

class GameObject;
class Transform;
class Scene;
class Collider;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *m_owner; }
    Transform& transform() const;
    Scene& scene() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy: the component takes part in the frame.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return m_destroyed; }
    // Creation order across the scene; updates run in this order.
    uint64_t CreationIndex() const { return m_creationIndex; }

protected:
    // Runs once, when the object is first active in the hierarchy (at creation or copy, or later when an
    // inactive copy is first activated). Fields read from a template are set before it.
    virtual void Awake() {}
    virtual void OnEnable() {}
    // Runs once before the first Update that the component takes part in.
    virtual void Start() {}
    virtual void Update() {}
    // Runs after every component's Update, before routines and tweens.
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTransformParentChanged() {}
    // The pointer was pressed over this object's collider (not over the interface).
    virtual void OnMouseDown() {}
    // The pointer was released over the same collider it was pressed on.
    virtual void OnMouseUpAsButton() {}
    // A trigger collider of this object and another collider began or stopped overlapping.
    virtual void OnTriggerEnter(class Collider& /*other*/) {}
    virtual void OnTriggerExit(class Collider& /*other*/) {}

public:
    // Engine services call these lifecycle messages from outside the scene (physics, pointer relay).
    void SendMouseDown() {
        if (IsActiveAndEnabled()) OnMouseDown();
    }
    void SendMouseUpAsButton() {
        if (IsActiveAndEnabled()) OnMouseUpAsButton();
    }
    void SendTriggerEnter(class Collider& other) {
        if (IsActiveAndEnabled()) OnTriggerEnter(other);
    }
    void SendTriggerExit(class Collider& other) {
        if (IsActiveAndEnabled()) OnTriggerExit(other);
    }

private:
    friend class GameObject;
    friend class Scene;
    friend class Transform;
    GameObject* m_owner = nullptr;
    uint64_t m_creationIndex = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool m_destroyed = false;
};

}  // namespace fry
