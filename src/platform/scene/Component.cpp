// The base of every behaviour attached to a scene object.
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fry {

// Reaches the object and scene through the owner, which must be set, and keeps the component's
// place in the scene's frame lists in step with its enabled state. SetEnabled goes through
// SetEnableCalled, which changes the lists before the hook runs; resting and waking touch the
// update list alone.
Transform& Component::transform() const {
    return m_owner->transform();
}
Scene& Component::scene() const {
    return m_owner->GetScene();
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_awoken && !m_destroyed && m_owner->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (!m_awoken || m_destroyed || !m_owner->ActiveInHierarchy()) return;
    if (enabled && !m_enableCalled) {
        // Set before the hook, so that an OnEnable which disables the component again still gets
        // its OnDisable.
        SetEnableCalled(true);
        OnEnable();
    } else if (!enabled && m_enableCalled) {
        SetEnableCalled(false);
        OnDisable();
    }
}

void Component::SetEnableCalled(bool called) {
    if (m_enableCalled == called) return;
    m_enableCalled = called;
    // Saved before clearing, since the scene is told whether the component had already left the
    // update list.
    const bool resting = m_resting;
    m_resting = false;
    if (!m_hasFrameSteps || !m_owner) return;
    if (called)
        m_owner->GetScene().EnterFrameLists(this);
    else
        m_owner->GetScene().LeaveFrameLists(this, resting);
}

void Component::RestFromUpdates() {
    if (m_resting || !m_enableCalled || !m_started || !m_hasFrameSteps || m_destroyed || !m_owner) return;
    m_resting = true;
    m_owner->GetScene().LeaveUpdateList(this);
}

void Component::WakeForUpdates() {
    if (!m_resting) return;
    m_resting = false;
    m_owner->GetScene().EnterUpdateList(this);
}

}  // namespace fry
