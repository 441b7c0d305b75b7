// The base of every behaviour attached to a scene object, with its lifecycle steps.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>

namespace fry {

class GameObject;
class Transform;
class Scene;
class Collider;

// The kinds of component that the scene keeps in lists of their own, from when they are attached until they
// are freed, in creation order: the systems that want them every frame walk these, not every component.
enum class SceneList : uint8_t { None, Camera, Canvas, Label, Raycaster, Mesh, Particles, Light, Count };

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *m_owner; }
    // False for a component made on its own, outside any object (tests).
    bool IsAttached() const { return m_owner != nullptr; }
    Transform& transform() const;
    Scene& scene() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy: the component takes part in the frame.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return m_destroyed; }
    // Creation order across the scene; updates run in this order.
    uint64_t CreationIndex() const { return m_creationIndex; }

    // Makes a component of type T marked with whether T has per-frame steps; AddComponent and the component
    // registry make theirs here. One attached without it counts as having them.
    template <class T, class... Args>
    static std::unique_ptr<T> Create(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->m_hasFrameSteps = HasFrameSteps<T>();
        c->m_hasLateUpdate = HasLateUpdate<T>();
        return c;
    }
    // Whether T, or a class between it and Component, declares Start, Update or LateUpdate. A type without
    // any (most of a scene: rectangles, images, meshes, colliders) is left out of the update walks. A step
    // declared where this cannot see it (private or protected in T) counts as declared.
    template <class T>
    static constexpr bool HasFrameSteps() {
        using Step = void (Component::*)();
        const bool inheritsStart = requires {
            { &T::Start } -> std::same_as<Step>;
        };
        const bool inheritsUpdate = requires {
            { &T::Update } -> std::same_as<Step>;
        };
        const bool inheritsLateUpdate = requires {
            { &T::LateUpdate } -> std::same_as<Step>;
        };
        return !(inheritsStart && inheritsUpdate && inheritsLateUpdate);
    }
    // Whether T, or a class between it and Component, declares LateUpdate (seen as HasFrameSteps sees it):
    // the late walk goes over these only.
    template <class T>
    static constexpr bool HasLateUpdate() {
        using Step = void (Component::*)();
        return !requires {
            { &T::LateUpdate } -> std::same_as<Step>;
        };
    }

protected:
    // A started component with nothing to do in Update until something wakes it (an effect that has finished)
    // leaves the update walk instead of being called to return at once; WakeForUpdates puts it back in its
    // place in the walk's order, so that it updates this very frame if the walk has not passed it yet. Its
    // LateUpdate and every other message are unaffected; being disabled and enabled again wakes it too.
    void RestFromUpdates();
    void WakeForUpdates();
    bool IsRestingFromUpdates() const { return m_resting; }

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
    // The scene list this component belongs in; the listed kinds override it (final, so that it holds for
    // every type below them).
    virtual SceneList ListedAs() const { return SceneList::None; }
    // Sets m_enableCalled and enters or leaves the scene's frame lists with it.
    void SetEnableCalled(bool called);

    GameObject* m_owner = nullptr;
    uint64_t m_creationIndex = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    // OnEnable ran (or is running) and OnDisable has not yet: exactly while this is set, a component with
    // frame steps is in the scene's frame lists (in the update list unless it rests). Set and cleared through
    // SetEnableCalled only.
    bool m_enableCalled = false;
    bool m_destroyed = false;
    // Three bits in one byte, so that the flag a rest needs costs no component any room.
    bool m_hasFrameSteps : 1 = true;  // see HasFrameSteps; set by Create
    bool m_hasLateUpdate : 1 = true;  // see HasLateUpdate; set by Create
    // Left the update list through RestFromUpdates while m_enableCalled holds (see there).
    bool m_resting : 1 = false;
    SceneList m_listedAs = SceneList::None;  // ListedAs, read once when attached
};

}  // namespace fry
