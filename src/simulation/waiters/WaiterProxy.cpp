// A waiter's states: to the belt, the cooked queue, to a customer, the piece onto the table.
#include "simulation/waiters/WaiterProxy.h"

#include <string>

#include "economy/EconomyMessages.h"
#include "economy/boosts/ADMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/assets/ObjectPool.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/refdata/RefEnums.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "simulation/SimulationMessages.h"
#include "simulation/behaviours/NavWalker.h"
#include "simulation/customers/CustomerMgr.h"
#include "simulation/customers/CustomerProxy.h"
#include "simulation/production/AnimDriver.h"
#include "simulation/production/ItemFlyProxy.h"
#include "simulation/production/ProductionProxy.h"
#include "simulation/views/WorldViewMgr.h"

namespace fry {

// Runs a waiter as a state machine that walks to the belt, collects cooked pieces and hands them
// out one customer at a time until its hands are empty. SwitchState performs the action of each
// state it enters; Update notices that a walk has ended, and ArriveNav picks the state that
// follows. Other switches come from outside, as when WorkerMgr wakes a waiter that holds food.
// StartMove must come after the waiter is placed at the restaurant, because its index there picks
// its take-point and capacity.
void WaiterProxy::Awake() {
    EnsureInit();
    ResetData();
}

void WaiterProxy::EnsureInit() {
    // ResetData calls this as well as Awake, so the parts are found whichever runs first. The flag
    // is set even if no agent is found, so the search is not repeated.
    if (m_init) return;
    m_init = true;
    m_nav = NavWalker::Find(gameObject(), "WaiterProxy");
    FindCarrierParts("WaiterProxy");
}

float WaiterProxy::Speed() const {
    return m_nav ? m_nav->speed : 0.f;
}

// Speed and capacity are set before the walk begins. SwitchState ignores the state it is already
// in, so this counts on the None that Recycle leaves behind.
void WaiterProxy::StartMove() {
    ResetData();
    NavWalker::EnterCrowd(m_nav);
    SwitchState(WorkerState::MoveToGet);
}

void WaiterProxy::ResetData() {
    EnsureInit();
    RefreshData();
    EmptyLoad();
}

void WaiterProxy::RefreshData() {
    if (m_nav) m_nav->SetSpeed(ADMgr::Instance().boostOpen ? kBoostSpeed : DEFAULT_SPEED);
    // Off the restaurant (still in the pool) it has no place yet: index 0's capacity until it is placed.
    maxCapacity = WorldMgr::Instance().GetCapacity(false, transform().Parent() ? Index() : 0);
}

void WaiterProxy::Update() {
    // A stopped agent is not measured, so ArriveNav runs once per walk: it stops the agent, and
    // WalkTo starts it again.
    if (!m_nav || !m_nav->IsActiveAndEnabled() || m_nav->IsStopped() || !navTarget) return;
    // Measured on the ground: the points stand on the floor, the agent on the mesh a little above it.
    const Vec3 target = navTarget->Position();
    // The comparison is with the point last sent, not with the last frame, so slow drift adds up:
    // at 0.04 a frame the third frame reaches 0.12 and sends the agent anew.
    if (glm::distance(target, m_aim) > kRetargetDistance) {
        m_aim = target;
        m_nav->SetDestination(target);
    }
    Vec3 gap = target - transform().Position();
    // With a gap of (0.2, 0.5, 0.2) the full length is about 0.57, but on the ground it is about
    // 0.28, which is within the default stop distance of 0.3.
    gap.y = 0.f;
    if (glm::length(gap) <= stopDis) ArriveNav();
}

void WaiterProxy::ArriveNav() {
    // The stop comes before the switch, because the next state may call WalkTo; stopping
    // afterwards would halt the new walk.
    if (m_nav) m_nav->SetStopped(true);
    // A waiter back home without a customer keeps its state and only stands still.
    if (state == WorkerState::WaitCustomer) AnimDriver::SetFloat(&gameObject(), "MoveSpeed", 0.f);
    if (state == WorkerState::MoveToSubmit)
        SwitchState(WorkerState::Submit);
    else if (state == WorkerState::MoveToGet)
        SwitchState(WorkerState::Wait);
}

void WaiterProxy::WalkTo(Transform* target) {
    navTarget = target;
    if (!m_nav || !target) return;
    m_aim = target->Position();
    m_nav->SetDestination(m_aim);
    m_nav->SetStopped(false);
}

void WaiterProxy::SwitchState(WorkerState next) {
    if (next == state) return;
    // Stored before the case runs, because Submit calls SwitchState again from inside it. With
    // MoveToSubmit still stored, the walk to the next customer would be dropped as no change.
    state = next;
    switch (next) {
        case WorkerState::MoveToGet: {
            AnimDriver::SetFloat(&gameObject(), "MoveSpeed", 1.f);
            Transform* target = WorldViewMgr::Instance().GetCookGetPoint(Index());
            if (!target)
                Log::Error("WaiterProxy: no take-point at the belt for waiter " + std::to_string(Index()));
            WalkTo(target);
            break;
        }
        case WorkerState::Wait:
            AnimDriver::SetFloat(&gameObject(), "MoveSpeed", 0.f);
            if (Tweens* tweens = Engine::CurrentTweens())
                tweens->Rotate(transform(), Vec3(0.f, -90.f, 0.f), kTurnTime);
            Send::SendMsg(AddWaitMsg{true, nullptr, this});
            break;
        case WorkerState::Get:
            Send::SendMsg(GetCookedMsg{this});
            break;
        case WorkerState::MoveToSubmit: {
            // Without a customer the state becomes WaitCustomer at once. That lets
            // CheckWaitCustomerWaiter find this waiter, and lets its later switch to MoveToSubmit
            // pass the same-state check.
            CustomerProxy* customer = CustomerMgr::Instance().GetCustomer();
            if (!customer) {
                // Nobody is waiting for food: it holds its pieces until someone sits down. Left at a table it
                // would stand on the places the next customers walk to, so it waits back at its take-point.
                state = WorkerState::WaitCustomer;
                Transform* home = WorldViewMgr::Instance().GetCookGetPoint(Index());
                // Having no take-point or no agent also counts as being home: no walk is possible,
                // so the walking animation must not play.
                const bool atHome = !home || !m_nav || (m_nav->IsStopped() && navTarget == home);
                AnimDriver::SetFloat(&gameObject(), "MoveSpeed", atHome ? 0.f : 1.f);
                if (!atHome) WalkTo(home);
                break;
            }
            AnimDriver::SetFloat(&gameObject(), "MoveSpeed", 1.f);
            targetCustomer = customer;
            customer->SetService();
            WalkTo(customer->GetTargetNavPoint());
            break;
        }
        case WorkerState::Submit:
            Submit();
            break;
        case WorkerState::None:
        case WorkerState::WaitCustomer:
        case WorkerState::WaitTruck:
            break;
    }
}

void WaiterProxy::Submit() {
    Transform* hands = GetFlyPoint();
    Send::SendMsg(AddMissionRateMsg{MissionType::Sell, int32_t{1}});
    AnimDriver::SetFloat(&gameObject(), "MoveSpeed", 0.f);
    CustomerProxy* customer = targetCustomer;
    // Cleared before the switch at the end, which may already set the next customer; clearing it
    // later would lose that one.
    targetCustomer = nullptr;
    if (hands && hands->ChildCount() > 0) {
        Transform* piece = hands->GetChild(hands->ChildCount() - 1);
        AddCapacity(false);
        // Out of the hands, the piece is no longer counted by the ChildCount test below. Under
        // OffsetParent it is among the pieces WorldView::ClearData collects if the world changes
        // during the flight.
        piece->SetParent(WorldViewMgr::Instance().GetOffsetParent(), true);
        Transform* foodPoint = customer ? customer->GetFoodPoint() : nullptr;
        ItemFlyProxy* fly = piece->gameObject().GetComponent<ItemFlyProxy>();
        if (fly && foodPoint) {
            fly->FlyToTable(piece->Position(), foodPoint, customer);
        } else if (ProductionProxy* food = piece->gameObject().GetComponent<ProductionProxy>()) {
            // No place to put it on: the customer is told at once so the meal (and its payment) still
            // happens.
            if (foodPoint) piece->SetParent(foodPoint, false);
            if (customer) customer->SetEatTarget(food);
        }
    } else {
        AddCapacity(false);
    }
    // With three pieces in hand, the first two calls leave some over and go on to another
    // customer, and the third sends the waiter back to the belt. Either count running out is
    // enough.
    if (curCapacity <= 0 || !hands || hands->ChildCount() == 0)
        SwitchState(WorkerState::MoveToGet);
    else
        SwitchState(WorkerState::MoveToSubmit);
}

// The object will be handed out again, so whatever ties it to this world is dropped first: a
// running turn would go on rotating it, and navTarget and targetCustomer would point into a world
// that is being left.
void WaiterProxy::Recycle() {
    if (Tweens* tweens = Engine::CurrentTweens()) tweens->KillAll(&transform());
    if (m_nav) m_nav->SetEnabled(false);
    RecycleCarried();
    curCapacity = 0;
    navTarget = nullptr;
    targetCustomer = nullptr;
    state = WorkerState::None;
    ObjectPool::Instance().Recycle(&gameObject(), true);
}

}  // namespace fry
