// The scene: owns every scene object, runs the components' per-frame steps and deferred destruction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/TemplatePtr.h"

namespace fry {

class Collider;
class ComponentRegistry;
class Engine;

class Scene {
public:
    explicit Scene(const ComponentRegistry* registry = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void SetRegistry(const ComponentRegistry* registry) { m_registry = registry; }
    const ComponentRegistry* Registry() const { return m_registry; }
    void SetEngine(Engine* engine) { m_engine = engine; }
    Engine* GetEngine() const { return m_engine; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Copies a template (or a live object) as a whole tree under `parent`; the copy's components are
    // created with the template's fields, then woken when the tree is whole. Returns the copy's root.
    GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // The template form of a live object (its registered component fields, placement and children).
    Template MakeTemplate(const GameObject& original) const;

    // Marks the object (and its subtree) or the component; they go at the end of the frame.
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    // Destroys at once; for tear-down outside the frame.
    void DestroyImmediate(GameObject* go);

    GameObject* Get(ObjectHandle h) const;
    // Moves on whenever an object or a component is destroyed (marked, or freed at once): a pointer resolved
    // from a handle, or to a component, is still the live one while this has not moved (CachedHandle).
    uint64_t DestroyCount() const { return m_destroyCount; }
    const std::vector<Transform*>& Roots() const { return m_roots; }
    // "Root/child/grandchild" from a root object's name; the first match of each name wins.
    Transform* FindPath(std::string_view path) const;
    // The first object of that name anywhere, active or not: roots first, then level by level (the shallowest
    // match wins).
    GameObject* FindByName(std::string_view name) const;

    // The first active and enabled component of that type, in creation order. With includeInactive also
    // disabled ones and those on inactive objects; never those on objects destroyed this frame.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : m_components)
            if (IsFindable(c, includeInactive))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : m_components)
            if (IsFindable(c, includeInactive))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }

    // Every collider from its creation step (Awake) until it is freed, in creation order: the physics queries
    // walk these instead of every component. Disabled ones, those on inactive objects and those destroyed
    // this frame are still listed; the queries skip them.
    const std::vector<Collider*>& Colliders() const { return m_colliders.items; }
    // The colliders whose OnEnable has run and whose OnDisable has not, in creation order: between frame
    // steps, exactly the active and enabled ones. The trigger step walks these, so a scene full of switched
    // off pieces costs it nothing. Changes only in those two steps (and when a collider is freed).
    const std::vector<Collider*>& ActiveColliders() const { return m_activeColliders.items; }
    // The list a query walks to see exactly the active and enabled colliders (each still asked): the
    // switched-on list, or the whole one while objects are being switched on or re-parented, when a callback
    // can run before a collider further down has had its OnEnable.
    const std::vector<Collider*>& CollidersToQuery() const {
        return m_switching == 0 ? m_activeColliders.items : m_colliders.items;
    }

    // The components of one listed kind (cameras, canvases, 3D labels, graphic raycasters: see SceneList),
    // from when they are attached until they are freed, in creation order. Disabled ones, those not yet
    // woken, those on inactive objects and those destroyed this frame are listed too; callers skip them
    // (IsActiveAndEnabled). Read it through before anything can destroy: an entry goes when it is freed.
    const std::vector<Component*>& Listed(SceneList kind) const {
        return m_listed[static_cast<size_t>(kind)].items;
    }

    // Frame steps, called by the engine in its frame order.
    void UpdateComponents();
    void LateUpdateComponents();
    void FlushDestroyed();
    void BroadcastFocus(bool hasFocus);
    void BroadcastQuit();
    // Destroys every object not marked persistent (a scene load).
    void Unload();

    size_t ObjectCount() const { return m_objects.size(); }
    size_t ComponentCount() const;
    // The components the Update and LateUpdate walks call now (nulled entries not counted).
    size_t FrameListSize(bool late = false) const;

private:
    friend class Collider;
    friend class Component;
    friend class GameObject;
    friend class Transform;
    struct IterationScope;
    struct FrameWalk;
    // Held while objects are switched on or off or re-parented (see CollidersToQuery).
    struct SwitchScope {
        explicit SwitchScope(Scene& s) : scene(s) { ++scene.m_switching; }
        ~SwitchScope() { --scene.m_switching; }
        SwitchScope(const SwitchScope&) = delete;
        SwitchScope& operator=(const SwitchScope&) = delete;
        Scene& scene;
    };

    static bool IsFindable(const Component* c, bool includeInactive) {
        return c && !c->IsDestroyed() && !c->gameObject().IsDestroyed() &&
               (includeInactive || c->IsActiveAndEnabled());
    }
    void OnComponentAttached(Component* c);
    GameObject* Build(const struct TemplateNode& node, Transform* parent, std::vector<GameObject*>& built);
    void MarkDestroyed(GameObject* go);
    void DestroyNow(GameObject* go);
    // Nulls the component's entry in m_components (found by creation index, not by a walk) and takes it out
    // of its kind list.
    void ForgetComponent(const Component* c);
    void CompactComponents();
    // Called by the collider: at its creation step, and when it is freed.
    void ListCollider(Collider* c, uint64_t creationIndex);
    // Called by the component as its OnEnable is about to run, and as its OnDisable is (or it goes).
    void EnterFrameLists(Component* c);
    // `resting`: it left the update list already (Component::RestFromUpdates).
    void LeaveFrameLists(const Component* c, bool resting);
    // Called by a component that rests from its updates, and as it wakes.
    void LeaveUpdateList(const Component* c) { LeaveFrameList(m_updateList, c); }
    void EnterUpdateList(Component* c) { EnterFrameList(m_updateList, c); }
    void UnlistCollider(const Collider* c, uint64_t creationIndex);
    // Called by the collider from its OnEnable and OnDisable (and as it is freed); a second call does
    // nothing.
    void EnterActiveColliders(Collider* c, uint64_t creationIndex);
    void LeaveActiveColliders(const Collider* c, uint64_t creationIndex);

    // Components with their creation indices (sorted): one is found by binary search.
    struct OrderedList {
        std::vector<Component*> items;
        std::vector<uint64_t> order;
    };

    const ComponentRegistry* m_registry;
    Engine* m_engine = nullptr;
    uint64_t m_nextId = 1;
    uint64_t m_nextCreationIndex = 1;
    uint64_t m_destroyCount = 0;
    std::unordered_map<uint64_t, std::unique_ptr<GameObject>> m_objects;
    std::vector<Transform*> m_roots;
    // Every component in creation order; destroyed ones are nulled and squeezed out at the end of the frame.
    std::vector<Component*> m_components;
    // The creation index of each m_components entry, kept even when the entry is nulled: sorted, so that a
    // component is found by binary search (destroying one is not a walk over the whole scene).
    std::vector<uint64_t> m_componentOrder;
    // The components the frame steps call, in creation order: one list for Update (every type with a frame
    // step, as Start and the late walk's "started" come from there) and one for LateUpdate (the types that
    // declare it). A component is in them exactly while its OnEnable has run and its OnDisable has not, so
    // the walks ask nothing of the components they pass. A component that leaves is nulled and the holes
    // squeezed out once no walk is going over the list; one that enters during a walk is placed by creation
    // index, behind the walk if it is older than where the walk stands.
    struct FrameList {
        std::vector<Component*> items;
        std::vector<uint64_t> order;  // creation indices, kept for nulled entries too
        size_t cursor = 0;            // the entry the walk stands on
        bool walking = false;
        bool holes = false;
    };
    void EnterFrameList(FrameList& list, Component* c);
    void LeaveFrameList(FrameList& list, const Component* c);
    void SqueezeFrameList(FrameList& list);
    FrameList m_updateList;
    FrameList m_lateList;
    // One list per SceneList kind; entries leave (not nulled) when freed.
    OrderedList m_listed[static_cast<size_t>(SceneList::Count)];
    // Colliders with their creation indices (sorted): a collider woken late (an inactive copy activated) goes
    // to its place, and one that goes is found by binary search; a second entry of the same one is ignored.
    struct ColliderList {
        std::vector<Collider*> items;
        std::vector<uint64_t> order;
        void Insert(Collider* c, uint64_t creationIndex);
        void Erase(const Collider* c, uint64_t creationIndex);
    };
    // Every collider, and the switched-on ones.
    ColliderList m_colliders;
    ColliderList m_activeColliders;
    // Ids, not pointers: a waiting object may go earlier, with its parent or by DestroyImmediate.
    std::vector<uint64_t> m_pendingObjects;
    // An entry is nulled when its component goes with its object before its own turn.
    std::vector<Component*> m_pendingComponents;
    // GameObject::PropagateActivation's children still to visit, one stretch per call in progress: kept, so
    // that switching objects on and off allocates nothing once it has grown.
    std::vector<Transform*> m_activationStack;
    bool m_needsCompact = false;
    int m_switching = 0;  // SwitchScopes held
    int m_iterating = 0;  // inside a walk over m_components by index: squeezing it waits until the walk ends
};

}  // namespace fry
