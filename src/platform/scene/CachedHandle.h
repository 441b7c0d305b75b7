// A handle that keeps the object it last resolved to, for steps that reach the same objects every frame.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fry {

// Resolving costs a look-up only after the scene has destroyed some object since the last time; otherwise
// the kept pointer is still the live object (an object is only freed after it is marked destroyed, and
// marking moves the scene's destroy count on). Bound to one scene: the one it is resolved in.
class CachedHandle {
public:
    CachedHandle() = default;
    explicit CachedHandle(ObjectHandle handle) : m_handle(handle) {}

    ObjectHandle Handle() const { return m_handle; }
    explicit operator bool() const { return static_cast<bool>(m_handle); }

    // The live object, or null once it is destroyed (or when the handle is empty).
    GameObject* Get(const Scene& scene) {
        if (m_seen != scene.DestroyCount()) {
            m_seen = scene.DestroyCount();
            m_object = m_handle ? scene.Get(m_handle) : nullptr;
        }
        return m_object;
    }

private:
    ObjectHandle m_handle;
    GameObject* m_object = nullptr;
    uint64_t m_seen = std::numeric_limits<uint64_t>::max();  // no scene count yet: the first Get looks up
};

}  // namespace fry
