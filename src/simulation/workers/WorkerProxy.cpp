// A porter's states, its hand-over and payment.
#include "simulation/workers/WorkerProxy.h"

#include <algorithm>

#include "economy/EconomyMessages.h"
#include "economy/boosts/ADMgr.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/transport/TruckInfo.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/assets/ObjectPool.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/tools/ToolMgr.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "simulation/SimulationMessages.h"
#include "simulation/production/AnimDriver.h"
#include "simulation/production/ProductionProxy.h"
#include "simulation/views/WorldViewMgr.h"

namespace fry {

// Drives a porter as a state machine: SwitchState records the new state and starts its walk, turn
// or message, and the arrival callbacks switch on to the next state. A round runs from MoveToGet
// through Wait, Get, MoveToSubmit and WaitTruck to Submit, where CheckHand unloads, pays and picks
// the next state. Wait and Get only send a message and WaitTruck only queues the porter at its
// truck, so none of these three moves on by itself. The load in curCapacity and the truck in
// targetTruck carry over between the states.
void WorkerProxy::Awake() {
    EnsureInit();
}

// Looks the parts up once. ResetData calls it too, so StartMove and Create work on a porter whose
// Awake has not run yet.
void WorkerProxy::EnsureInit() {
    if (m_init) return;
    m_init = true;
    FindCarrierParts("WorkerProxy");
    m_moneyPoint = transform().Find("MoneyPoint");
}

void WorkerProxy::StartMove() {
    ResetData();
    SwitchState(WorkerState::MoveToGet);
}

void WorkerProxy::Create() {
    ObjectPool& pool = ObjectPool::Instance();
    if (GameObject* smoke = pool.Get("Particle", "CreateSmoke", pool.PoolTrans(), false))
        smoke->transform().SetPosition(transform().Position());
    ResetData();
    SwitchState(WorkerState::MoveToGet);
}

void WorkerProxy::ResetData() {
    EnsureInit();
    RefreshData();
    EmptyLoad();
}

void WorkerProxy::RefreshData() {
    maxCapacity = WorldMgr::Instance().GetCapacity(true, Index());
}

void WorkerProxy::SetMoveSpeed(float value) {
    AnimDriver::SetFloat(&gameObject(), "MoveSpeed", value);
}

// Without a tween engine the porter stays put and onArrive is not called. moveSpeed must be above
// zero, since it divides the distance: 3 units at speed 1 take 3 seconds.
void WorkerProxy::WalkTo(const Vec3& worldTarget, void (WorkerProxy::*onArrive)()) {
    Tweens* tweens = Engine::CurrentTweens();
    if (!tweens) return;
    Transform& t = transform();
    const Vec3 parent = t.Parent() ? t.Parent()->Position() : Vec3(0.f);
    tweens->LookAt(t, worldTarget, kTurnTime);
    const float duration = glm::distance(t.Position(), worldTarget) / moveSpeed;
    // The move is in local space, so the parent's position is taken off: a target at x 5 under a
    // parent at x 2 becomes local x 3. This holds only while the parent has no rotation or scale.
    tweens->LocalMove(t, worldTarget - parent, duration).SetEase(Ease::Linear).OnComplete([this, onArrive] {
        (this->*onArrive)();
    });
}

void WorkerProxy::SwitchState(WorkerState next) {
    // Asking for the current state again does nothing, so a walk under way is not started twice.
    if (next == state) return;
    // Stored before the work below because Submit calls CheckHand, which switches state again from
    // inside this call; storing it afterwards would overwrite that newer state.
    state = next;
    WorldViewMgr& views = WorldViewMgr::Instance();
    switch (next) {
        case WorkerState::MoveToGet: {
            SetMoveSpeed(1.f);
            Transform* target = views.GetCarryPoint(Index());
            if (!target) {
                Log::Error("WorkerProxy: no take-point for worker " + std::to_string(Index()));
                return;
            }
            WalkTo(target->Position(), &WorkerProxy::ArriveGet);
            break;
        }
        case WorkerState::Wait:
            SetMoveSpeed(0.f);
            Send::SendMsg(AddWaitMsg{false, this, nullptr});
            break;
        case WorkerState::Get:
            Send::SendMsg(GetRawMsg{this});
            break;
        case WorkerState::MoveToSubmit: {
            SetMoveSpeed(1.f);
            WorldMgr& world = WorldMgr::Instance();
            const int i = Index();
            // A truck already waiting for this index comes first; the truck of the same index is
            // the fallback.
            TruckInfo* truck = world.GetWaitCar(i);
            if (!truck) truck = world.GetTruckByIndex(i);
            targetTruck = truck;
            Transform* submit = truck ? views.GetSubmitPoint(truck->truckIndex()) : nullptr;
            if (!submit) {
                Log::Error("WorkerProxy: no truck to deliver to for worker " + std::to_string(i));
                return;
            }
            if (Tweens* tweens = Engine::CurrentTweens())
                tweens->Rotate(transform(), Vec3(0.f, 180.f, 0.f), kTurnTime);
            // The index shifts the stop sideways around the submit point: index 0 stands at -0.75,
            // index 1 on the point and index 2 at +0.75.
            const Vec3 target =
                submit->Position() + Vec3(kSideStep * static_cast<float>(i) - kSideStep, 0.f, 0.f);
            WalkTo(target, &WorkerProxy::ArriveSubmit);
            break;
        }
        // The porter joins the truck's queue only once its turn has finished, so it is not served
        // while still turning. A porter with pieces left over from a hand-over comes through here
        // again.
        case WorkerState::WaitTruck:
            if (Tweens* tweens = Engine::CurrentTweens())
                tweens->Rotate(transform(), Vec3(0.f, 180.f, 0.f), kTruckTurnTime).OnComplete([this] {
                    SetMoveSpeed(0.f);
                    if (targetTruck) targetTruck->AddWait(this);
                });
            break;
        case WorkerState::Submit:
            SetMoveSpeed(0.f);
            CheckHand();
            break;
        case WorkerState::None:
        case WorkerState::WaitCustomer:
            break;
    }
}

void WorkerProxy::ArriveGet() {
    if (Tweens* tweens = Engine::CurrentTweens()) tweens->Rotate(transform(), Vec3(0.f), kTurnTime);
    SwitchState(WorkerState::Wait);
}

void WorkerProxy::ArriveSubmit() {
    SwitchState(WorkerState::WaitTruck);
}

// Moves as many pieces as the truck has room for, pays their gain and then either frees the porter
// or queues it again. Without a truck nothing is moved or paid.
void WorkerProxy::CheckHand() {
    Transform* hands = GetFlyPoint();
    TruckInfo* truck = targetTruck;
    if (!truck) return;
    const int free = truck->maxCapacity() - truck->curCapacity;
    // With room for 10, 8 loaded and 5 carried, free is 2, so 2 pieces go over and 3 stay in hand.
    // The lower bound of 0 keeps an overfull truck from giving a negative count.
    const int n = std::max(0, std::min(curCapacity, free));
    // A full truck drives away at once (its view makes the trip).
    truck->AddCapacity(n);
    curCapacity -= n;
    Send::SendMsg(AddMissionRateMsg{MissionType::Sell, static_cast<int32_t>(n)});
    SetCarry();
    double sum = 0.0;
    // Takes pieces from the end of the hands' child list and stops early if there are fewer than
    // n. Each recycled piece has to leave the hands, or the next pass would find the same one. The
    // gain is read before the piece goes back.
    for (int taken = 0; taken < n && hands && hands->ChildCount() > 0; ++taken) {
        Transform* top = hands->GetChild(hands->ChildCount() - 1);
        if (ProductionProxy* piece = top->gameObject().GetComponent<ProductionProxy>()) {
            sum += piece->gain();
            piece->Recycle();
        } else {
            ObjectPool::Instance().Recycle(&top->gameObject(), true);
        }
    }
    ObjectPool& pool = ObjectPool::Instance();
    GameObject* fx = pool.Get("Particle", "FxMoney", pool.PoolTrans(), false);
    if (fx && m_moneyPoint) fx->transform().SetPosition(m_moneyPoint->Position());
    const bool doubled = ADMgr::Instance().doubleOpen;
    CurrencyMgr& currency = CurrencyMgr::Instance();
    // Doubling applies to the gold only: a sum of 50 adds 100, while the label below shows the
    // single sum followed by X2.
    currency.SetGold(currency.Gold() + sum * (doubled ? 2.0 : 1.0));
    if (fx)
        if (Text* label = fx->GetComponentInChildren<Text>(true))
            label->text = "+" + ToolMgr::Instance().ACNum(sum, false, 3) + (doubled ? "  X2" : "");
    // Empty hands leave the truck's queue before walking off; a porter still carrying something
    // waits for room.
    if (curCapacity < 1) {
        truck->RemoveWait(this);
        SwitchState(WorkerState::MoveToGet);
    } else {
        SwitchState(WorkerState::WaitTruck);
    }
}

// Puts the porter back on show, turned to 90 degrees, and starts a new round.
void WorkerProxy::SubmitFinish() {
    transform().SetEulerAngles(Vec3(0.f, 90.f, 0.f));
    gameObject().SetActive(true);
    SwitchState(WorkerState::MoveToGet);
}

// Tweens are killed so that no arrival callback drives a pooled porter. The state is reset to None
// directly, because a reused porter still marked MoveToGet would have its first SwitchState
// ignored.
void WorkerProxy::Recycle() {
    RecycleCarried();
    if (Tweens* tweens = Engine::CurrentTweens()) tweens->KillAll(&transform());
    state = WorkerState::None;
    curCapacity = 0;
    targetTruck = nullptr;
    ObjectPool::Instance().Recycle(&gameObject(), true);
}

}  // namespace fry
