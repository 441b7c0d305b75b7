// A scene object that walks the navigation mesh; the crowd work is the navigation system's.
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fry {

// Passes a walker's orders and questions to the navigation system, joined in OnEnable. Without a
// system, SetDestination and Warp are refused with a warning, while the other setters still record
// their values in the agent and the queries answer from what it knows itself.
NavMeshAgent::~NavMeshAgent() {
    if (m_nav) m_nav->RemoveAgent(this);
}

void NavMeshAgent::OnEnable() {
    if (Engine* engine = scene().GetEngine()) {
        m_nav = &engine->GetNav();
        m_nav->AddAgent(this);
    }
}

void NavMeshAgent::OnDisable() {
    if (m_nav) m_nav->RemoveAgent(this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    if (!m_nav) {
        Log::Warning("NavMeshAgent on " + gameObject().Name() + " is not enabled; SetDestination is ignored");
        return false;
    }
    return m_nav->SetDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    m_hasDestination = false;
    m_arrived = false;
    if (m_nav) m_nav->ResetPath(*this);
}

void NavMeshAgent::SetSpeed(float metresPerSecond) {
    // Stored first, because ApplyParams is handed the agent and not the new value.
    speed = metresPerSecond;
    if (m_nav) m_nav->ApplyParams(*this);
}

void NavMeshAgent::SetStopped(bool stopped) {
    // A repeated call with the same value never reaches the navigation system.
    if (stopped == m_stopped) return;
    m_stopped = stopped;
    if (m_nav) m_nav->ApplyStopped(*this);
}

float NavMeshAgent::RemainingDistance() const {
    if (!m_hasDestination) return 0.f;
    // Without a system there is no path to measure, so the straight distance to the kept
    // destination stands in.
    return m_nav ? m_nav->RemainingDistance(*this) : glm::distance(transform().Position(), m_destination);
}

Vec3 NavMeshAgent::Velocity() const {
    return m_nav ? m_nav->Velocity(*this) : Vec3(0.f);
}

Vec3 NavMeshAgent::Destination() const {
    return m_hasDestination ? m_destination : transform().Position();
}

void NavMeshAgent::Warp(const Vec3& position) {
    if (!m_nav) {
        Log::Warning("NavMeshAgent on " + gameObject().Name() + " is not enabled; Warp is ignored");
        return;
    }
    m_nav->Warp(*this, position);
}

bool NavMeshAgent::IsOnNavMesh() const {
    return m_nav && m_nav->IsOnMesh(*this);
}

}  // namespace fry
