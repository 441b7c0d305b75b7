// A named scene object: active flag, layer, tag, one Transform and its components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace fry {

class Scene;

// A small, copyable reference to a scene object that stays safe after the object is destroyed.
struct ObjectHandle {
    uint64_t id = 0;
    bool operator==(const ObjectHandle&) const = default;
    explicit operator bool() const { return id != 0; }
};

class GameObject {
public:
    GameObject(Scene& scene, uint64_t id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Scene& GetScene() const { return *m_scene; }
    uint64_t Id() const { return m_id; }
    ObjectHandle Handle() const { return {m_id}; }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    bool ActiveSelf() const { return m_activeSelf; }
    // Active itself and under active parents, and not destroyed: asked for every component every frame, so
    // kept rather than walked up.
    bool ActiveInHierarchy() const { return m_activeChain && !m_destroyed; }
    void SetActive(bool active);

    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return m_tag == tag; }

    // Destruction is deferred to the end of the frame; until then the object is marked.
    bool IsDestroyed() const { return m_destroyed; }
    // Kept when the scene is reloaded.
    bool Persistent() const { return m_persistent; }
    void SetPersistent(bool persistent) { m_persistent = persistent; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = Component::Create<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    // Adds a component of a registered type by name; nullptr (with an error logged) if unknown.
    Component* AddComponentByName(const std::string& typeName);
    void AttachComponent(std::unique_ptr<Component> c);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked for, destroyed ones never.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (m_destroyed || (!includeInactive && !ActiveInHierarchy())) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform.Children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then up through its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &m_transform; t; t = t->Parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

private:
    friend class Scene;
    friend class Transform;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (m_destroyed || (!includeInactive && !ActiveInHierarchy())) return;
        for (auto* c : GetComponents<T>())
            out.push_back(c);
        for (Transform* child : m_transform.Children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }
    // Runs the enable or disable steps on this subtree after its active-in-hierarchy value changed.
    void PropagateActivation(bool nowActive);
    // Sets m_activeChain from the active flag and the parent's chain, and passes a change down the subtree.
    // Called straight after every change of an active flag or a parent, before any callback can look.
    void RefreshActiveChain();

    Scene* m_scene;
    uint64_t m_id;
    std::string m_name;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    int m_layer = 0;
    std::string m_tag = "Untagged";
    bool m_activeSelf = true;
    // This object and every parent up to its root are active (whether or not any is destroyed).
    bool m_activeChain = true;
    bool m_destroyed = false;
    bool m_persistent = false;
    bool m_constructing = false;  // inside a template copy: lifecycle steps wait until the tree is whole
};

}  // namespace fry
