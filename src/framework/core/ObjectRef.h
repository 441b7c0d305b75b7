// A kept scene object or component, looked up again on each use so that a destroyed one reads as none.
#pragma once

#include <type_traits>

#include "framework/core/SingletonComponent.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fry {

// T is GameObject, a component type, or an interface that components implement (the economy's ICarrier):
// any layer may keep a scene object this way without keeping a pointer that could dangle. The object is looked
// up by handle in the current scene (the one single-instance components use), and the pointer is given back
// only while that very object or component is still there and not marked destroyed.
template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(T* target) {
        if (!target) return;
        if constexpr (std::is_same_v<T, GameObject>) {
            m_object = target->Handle();
            m_target = target;
        } else {
            Component* component = AsComponent(target);
            // Something that is not a scene component, or one outside any object, cannot be looked up.
            if (!component || !component->IsAttached()) return;
            m_object = component->gameObject().Handle();
            m_target = component;
        }
    }

    T* Get() const {
        if (!m_target) return nullptr;
        const Scene* scene = SingletonComponentBase::CurrentScene();
        GameObject* go = scene ? scene->Get(m_object) : nullptr;
        if (!go || go->IsDestroyed()) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return go == m_target ? go : nullptr;
        } else {
            // Only compared, never followed, until it is known to be one of the object's live components; the
            // type is checked too, since a new component may have taken a freed one's address.
            for (const auto& c : go->Components())
                if (c.get() == m_target) return c->IsDestroyed() ? nullptr : dynamic_cast<T*>(c.get());
            return nullptr;
        }
    }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = ObjectRef(); }
    // Whether this was made from target, which must be alive (an interface pointer is cast to reach its
    // component).
    bool Refers(const T* target) const {
        if (!target || !m_target) return false;
        if constexpr (std::is_same_v<T, GameObject>)
            return m_target == target;
        else
            return m_target == AsComponent(const_cast<T*>(target));
    }

private:
    using Stored = std::conditional_t<std::is_same_v<T, GameObject>, GameObject, Component>;

    static Component* AsComponent(T* target) {
        if constexpr (std::is_base_of_v<Component, T>)
            return target;
        else
            return dynamic_cast<Component*>(target);
    }

    Stored* m_target = nullptr;
    ObjectHandle m_object;
};

}  // namespace fry
