// The chicken breeder's walk through the pen.
#include "simulation/farm/BreederProxy.h"

#include "framework/core/Send.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "simulation/behaviours/SceneMarkers.h"
#include "simulation/production/AnimDriver.h"
#include "simulation/production/AnimEventMgr.h"
#include "simulation/views/WorldViewMgr.h"

namespace fry {

// Runs a loop of states: walk to a chicken, catch it, walk to the drop point, put it down and go
// for the next one. Update notices the end of a walk by distance and ArriveNav turns it into the
// next state. The catch ends only when the animation event reaches GetChicken through catchAction.
// SetMoveRoot starts the loop; Clear returns it to None, from where StartMove can begin again.
void BreederProxy::Awake() {
    EnsureInit();
}

// Runs once, from Awake or SetMoveRoot, whichever comes first, so a root set before Awake still
// finds the agent and the event relay ready.
void BreederProxy::EnsureInit() {
    if (m_init) return;
    m_init = true;
    m_nav = gameObject().GetComponent<NavMeshAgent>();
    if (!m_nav)
        Log::Warning("BreederProxy on " + gameObject().Name() + " has no NavMeshAgent; it stays where it is");
    // The breeder walks its pen alone: there is nobody to steer around, and the search would cost more than
    // the rest of a quiet frame.
    if (m_nav) m_nav->avoidanceQuality = AvoidanceQuality::None;
    if (auto* marker = gameObject().GetComponentInChildren<ChickenRoot>(true))
        m_chickenRoot = &marker->transform();
    m_eventMgr = gameObject().GetComponent<AnimEventMgr>();
    if (!m_eventMgr) m_eventMgr = gameObject().GetComponentInChildren<AnimEventMgr>(true);
    if (m_eventMgr) m_eventMgr->catchAction = [this] { GetChicken(); };
    if (m_chickenRoot) m_chickenRoot->gameObject().SetActive(false);
}

void BreederProxy::OnDestroy() {
    // The callback captures this, and the relay is a component of its own, so the link is cut
    // before the breeder goes.
    if (m_eventMgr) m_eventMgr->catchAction = nullptr;
}

void BreederProxy::SetMoveRoot(Transform* root) {
    EnsureInit();
    moveRoot = root;
    StartMove();
}

void BreederProxy::StartMove() {
    // Clear disables the agent, and the state change below gives it a destination at once, so it
    // is enabled first.
    if (m_nav) m_nav->SetEnabled(true);
    SwitchState(BreederState::MoveToGet);
}

void BreederProxy::Update() {
    // A stopped agent is skipped, so a walk is reported as ended once: ArriveNav stops the agent
    // and WalkTo releases it.
    if (!m_nav || !m_nav->IsActiveAndEnabled() || m_nav->IsStopped() || !navTarget) return;
    // Measured on the ground: the walkable surface lies a little above the pen's nodes.
    Vec3 gap = navTarget->Position() - transform().Position();
    gap.y = 0.f;
    if (glm::length(gap) <= stopDis) ArriveNav();
}

void BreederProxy::ArriveNav() {
    // The stop and the zero speed must come before the switch: Put leads straight on to MoveToGet,
    // which sets the agent going and the speed to 1 within this same call.
    if (m_nav) m_nav->SetStopped(true);
    AnimDriver::SetFloat(&gameObject(), "MoveSpeed", 0.f);
    if (state == BreederState::MoveToPut)
        SwitchState(BreederState::Put);
    else if (state == BreederState::MoveToGet)
        SwitchState(BreederState::Get);
}

void BreederProxy::WalkTo(Transform* target) {
    // The target is stored even when it is null; Update then returns early and an agent stopped on
    // arrival stays stopped.
    navTarget = target;
    if (!m_nav || !target) return;
    m_nav->SetDestination(target->Position());
    m_nav->SetStopped(false);
}

Transform* BreederProxy::TargetChicken() const {
    if (!moveRoot || curIndex < 0 || curIndex >= moveRoot->ChildCount()) return nullptr;
    return moveRoot->GetChild(curIndex);
}

void BreederProxy::SwitchState(BreederState next) {
    if (next == state) return;
    // Set before the work below, so that the nested switch from Put to MoveToGet compares against
    // Put and goes through.
    state = next;
    switch (next) {
        case BreederState::MoveToGet: {
            Transform* chicken = TargetChicken();
            if (!chicken) {
                Log::Warning("BreederProxy on " + gameObject().Name() + " has no chicken to walk to");
                // Back to None, so that a later StartMove is a real change of state and looks for
                // a chicken again.
                state = BreederState::None;
                navTarget = nullptr;
                return;
            }
            AnimDriver::SetFloat(&gameObject(), "MoveSpeed", 1.f);
            WalkTo(chicken);
            break;
        }
        case BreederState::Get:
            // No walk and no timer here: the grab event of the clip leads on to MoveToPut.
            AnimDriver::SetBool(&gameObject(), "Catch", true);
            break;
        case BreederState::MoveToPut:
            // The carrying walk belongs to the catch animation; "MoveSpeed" stays as the arrival left it.
            WalkTo(WorldViewMgr::Instance().GetSubmitChickenPoint());
            break;
        case BreederState::Put: {
            if (m_chickenRoot) m_chickenRoot->gameObject().SetActive(false);
            AnimDriver::SetBool(&gameObject(), "Catch", false);
            // The pen's last child is the nest: never a target.
            const int targets = moveRoot ? moveRoot->ChildCount() - 1 : 0;
            // With five children there are four targets, so index 3 becomes 4 and wraps to 0.
            curIndex += 1;
            if (curIndex >= targets) curIndex = 0;
            SwitchState(BreederState::MoveToGet);
            break;
        }
        case BreederState::None:
            break;
    }
}

void BreederProxy::GetChicken() {
    // Only a grab in the catch itself takes a chicken (not one left playing after the world was left).
    if (state != BreederState::Get) return;
    Transform* chicken = TargetChicken();
    if (m_chickenRoot) {
        m_chickenRoot->gameObject().SetActive(true);
        const bool lookZero = chicken && chicken->gameObject().Name().rfind(kLookZeroPrefix, 0) == 0;
        for (int k = 0; k < m_chickenRoot->ChildCount() && k < 2; ++k) {
            GameObject& look = m_chickenRoot->GetChild(k)->gameObject();
            // Exactly one look is shown: with lookZero true, k 0 gives true and k 1 false; with
            // lookZero false it is the other way round.
            const bool shown = (k == 0) == lookZero;
            look.SetActive(shown);
            if (shown) AnimDriver::SetBool(&look, "Struggle", true);
        }
    }
    if (chicken) chicken->gameObject().SetActive(false);
    Send::SendMsg(SendType::GetChicken);
    SwitchState(BreederState::MoveToPut);
}

void BreederProxy::Clear() {
    // moveRoot is kept, so StartMove alone can resume the loop, beginning at the first child.
    curIndex = 0;
    if (m_nav) {
        m_nav->SetStopped(true);
        m_nav->SetEnabled(false);
    }
    navTarget = nullptr;
    state = BreederState::None;
    if (m_chickenRoot) m_chickenRoot->gameObject().SetActive(false);
    AnimDriver::SetBool(&gameObject(), "Catch", false);
    AnimDriver::SetFloat(&gameObject(), "MoveSpeed", 0.f);
}

}  // namespace fry
