// A kept scene object or component, looked up again on each use so that a destroyed one reads as none.
#pragma once

#include <type_traits>

#include "framework/core/SingletonComponent.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fry {

// T is GameObject or a component type. The object is looked up by handle in the current scene (the one
// single-instance components use), and the pointer is given back only while that very object or component
// is still there and not marked destroyed.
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
            m_object = target->gameObject().Handle();
            m_target = static_cast<Component*>(target);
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

private:
    using Stored = std::conditional_t<std::is_same_v<T, GameObject>, GameObject, Component>;
    Stored* m_target = nullptr;
    ObjectHandle m_object;
};

}  // namespace fry
