// A customer's visit: the walk in, the wait, the meal, the payment, the walk out; the reviewer's tip.
#include "simulation/customers/CustomerProxy.h"

#include <string>

#include "economy/boosts/ADMgr.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/assets/ObjectPool.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/launch/CoDelegator.h"
#include "framework/tools/ToolMgr.h"
#include "framework/window/WindowMgr.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "simulation/SimulationMessages.h"
#include "simulation/behaviours/NavWalker.h"
#include "simulation/behaviours/SceneMarkers.h"
#include "simulation/customers/CustomerMgr.h"
#include "simulation/production/AnimDriver.h"
#include "simulation/production/ProductionProxy.h"
#include "simulation/views/SeatView.h"
#include "simulation/views/WorldViewMgr.h"
#include "simulation/workers/WorkerMgr.h"

namespace fry {

namespace {
// Runs one customer's visit as a state machine on a pooled object. StartMove prepares the object
// and enters MoveToSeat; from then on Update notices arrivals and the end of the meal, and
// SwitchState performs the entry actions of each state. The wait for food ends when SetEatTarget
// hands over a piece. An ordinary customer then pays and walks out, while the reviewer pays, stops
// at the middle point and leaves after the diamonds are collected. The table place is held from
// MoveToSeat until Leave, and Recycle resets the visit's fields before the object returns to the
// pool.
ParticleSystem* Effect(Transform& root, const char* path) {
    Transform* found = root.Find(path);
    ParticleSystem* fx = found ? found->gameObject().GetComponent<ParticleSystem>() : nullptr;
    if (!fx)
        Log::Warning(std::string("CustomerProxy: ") + root.gameObject().Name() + " has no effect " + path);
    return fx;
}
void Play(ParticleSystem* fx) {
    if (!fx) return;
    fx->gameObject().SetActive(true);
    fx->Play();
}
}  // namespace

void CustomerProxy::Awake() {
    EnsureInit();
}

void CustomerProxy::EnsureInit() {
    // Both Awake and StartMove come through here, whichever is first. A second run would add the
    // button listener twice and fill the item lists with duplicates.
    if (m_init) return;
    m_init = true;
    Transform& t = transform();
    m_nav = NavWalker::Find(gameObject(), "CustomerProxy");
    if (Transform* count = t.Find("count down/CountDown")) m_countGO = &count->gameObject();
    if (Transform* img = t.Find("count down/CountDown/count down"))
        m_imgCount = img->gameObject().GetComponent<UIImage>();
    if (Transform* btn = t.Find("count down/btnDiamond")) {
        m_btnDiamond = &btn->gameObject();
        if (Button* button = m_btnDiamond->GetComponent<Button>())
            button->onClick.AddListener([this] { OnCollectGain(); });
    }
    if (!m_countGO || !m_imgCount || !m_btnDiamond)
        Log::Warning("CustomerProxy: " + gameObject().Name() + " lacks part of its \"count down\" panel");
    m_moneyPoint = t.Find("MoneyPoint");
    m_fxPoint = t.Find("FXPoint");
    m_angryFX = Effect(t, "Emoji/EmojiAngry");
    m_eatFX = Effect(t, "Emoji/EmojiDrool");
    m_gainFX = Effect(t, "Emoji/EmojiHeart");
    m_reviewerFX = Effect(t, "VipCircle");
    for (EatItem* item : gameObject().GetComponentsInChildren<EatItem>(true))
        eatItemList.push_back(&item->gameObject());
    for (ReviewerItem* item : gameObject().GetComponentsInChildren<ReviewerItem>(true))
        reviewerList.push_back(&item->gameObject());
}

void CustomerProxy::StartMove() {
    EnsureInit();
    // Runs for ordinary customers too, because the same pooled object may have been the reviewer
    // on an earlier visit and must have those parts hidden.
    EnableReviewer(CheckReviewer());
    EnableEatItem(false);
    if (m_btnDiamond) m_btnDiamond->SetActive(false);
    // WalkTo turned this off when the object last walked out, so each visit has to turn it on
    // again.
    if (m_nav) m_nav->avoidance = true;
    NavWalker::EnterCrowd(m_nav);
    ShowCountDown(false);
    // Takes effect only if the state is not already MoveToSeat, which is why Recycle puts it back
    // to None.
    SwitchState(CustomerState::MoveToSeat);
}

bool CustomerProxy::CheckReviewer() {
    CustomerMgr& mgr = CustomerMgr::Instance();
    m_isReviewer = false;
    // The customer being started is not counted yet: the first ten after a reset are never reviewers.
    if (mgr.haveReviewer() || mgr.createCount() < kCustomersBeforeReviewer) return false;
    const int a = ToolMgr::Instance().RangeWithMax(1, 100);
    // With reviewerPercent at 10, a roll of 10 passes and a roll of 11 fails.
    if (reviewerPercent < a) return false;
    m_isReviewer = true;
    mgr.SetHaveReviewer(true, this);
    return true;
}

void CustomerProxy::EnableReviewer(bool enable) {
    for (GameObject* go : reviewerList)
        go->SetActive(enable);
}

void CustomerProxy::EnableEatItem(bool enable) {
    for (GameObject* go : eatItemList)
        go->SetActive(enable);
}

void CustomerProxy::ShowCountDown(bool shown) {
    if (m_countGO) m_countGO->SetActive(shown);
}

void CustomerProxy::SetMoveSpeed(float value) {
    AnimDriver::SetFloat(&gameObject(), "MoveSpeed", value);
}

Transform* CustomerProxy::GetTargetNavPoint() const {
    return targetSeat ? targetSeat->GetNavPoint(useIndex) : nullptr;
}

Transform* CustomerProxy::GetFoodPoint() const {
    return targetSeat ? targetSeat->GetFoodPoint(useIndex) : nullptr;
}

// The piece is stored before the switch and must stay valid until the customer gets up, when
// PayMoney reads its gain.
void CustomerProxy::SetEatTarget(ProductionProxy* piece) {
    eatTarget = piece;
    SwitchState(CustomerState::Eat);
}

void CustomerProxy::WalkTo(Transform* target) {
    navTarget = target;
    if (!m_nav) return;
    // Only on the way out: a customer who has paid walks through the others, so that two heading for the
    // same way out never hold each other off it.
    m_nav->avoidance = false;
    // The agent was switched off when the customer sat down, so it has to be enabled before it is
    // given a destination.
    m_nav->SetEnabled(true);
    if (target) m_nav->SetDestination(target->Position());
    m_nav->SetStopped(false);
    SetMoveSpeed(1.f);
}

void CustomerProxy::SwitchState(CustomerState next) {
    // Entering the current state again does nothing, so entry actions such as paying are not
    // repeated.
    if (next == m_state) return;
    // Set before the entry actions, so code they call already sees the new state; GetCustomer, for
    // one, can return this customer while WaitFood is still being entered.
    m_state = next;
    switch (next) {
        case CustomerState::MoveToSeat: {
            if (m_nav) m_nav->SetStopped(false);
            SetMoveSpeed(1.f);
            int place = -1;
            // GetSeat gives the table as its result and fills in the place at that table; a
            // negative table means none was found.
            const int seat = WorldMgr::Instance().GetSeat(place);
            SeatView* view = seat >= 0 ? WorldViewMgr::Instance().GetSeat(seat) : nullptr;
            if (seat < 0 || !view || !view->IsBound()) {
                seatIndex = useIndex = -1;
                Log::Error("Not found seat");
                return;
            }
            seatIndex = seat;
            useIndex = place;
            targetSeat = view;
            // Taken in the same step, so no second customer is given this place.
            targetSeat->SetUse(useIndex, true);
            navTarget = targetSeat->GetNavPoint(useIndex);
            if (m_nav && navTarget) m_nav->SetDestination(navTarget->Position());
            break;
        }
        case CustomerState::WaitFood: {
            canCountAngry = true;
            SetMoveSpeed(0.f);
            AnimDriver::SetBool(&gameObject(), "Sit", true);
            AnimDriver::SetTrigger(&gameObject(), "Item");
            EnableEatItem(true);
            // Switched off before the object is put on the seat by hand, so the agent does not
            // steer it while it sits. It also keeps the arrival check in Update from firing during
            // the meal.
            if (m_nav) m_nav->SetEnabled(false);
            // Place 0 is turned to 90 degrees and the other to -90, so two customers at one table
            // face opposite ways.
            transform().SetEulerAngles(Vec3(0.f, useIndex == 0 ? 90.f : -90.f, 0.f));
            if (Transform* sit = targetSeat ? targetSeat->GetCustomerPoint(useIndex) : nullptr)
                transform().SetPosition(sit->Position());
            // A waiter holding food with nobody to serve comes at once; otherwise the belt's cooked queue is
            // looked at again.
            if (!WorkerMgr::Instance().CheckWaitCustomerWaiter()) Send::SendMsg(SendType::CheckWaiterList);
            break;
        }
        case CustomerState::Eat:
            // Food ends the impatience count, and the zero gives the next wait its full time.
            angryTimer = 0.f;
            canCountAngry = false;
            AnimDriver::SetBool(&gameObject(), "Eat", true);
            ShowCountDown(true);
            canCount = true;
            break;
        case CustomerState::MoveOut: {
            const int a = ToolMgr::Instance().RangeWithMax(1, 100);
            // With eatFXPercent at 30, rolls up to 30 play the effect and 31 or more do not.
            if (eatFXPercent >= a) Play(m_eatFX);
            Leave(WorldViewMgr::Instance().GetCustomerCreatePoint());
            break;
        }
        case CustomerState::MoveToMid:
            Leave(WorldViewMgr::Instance().GetRestaurantMidPoint());
            break;
        // No timer runs in this state: the reviewer stands here until CollectDiamond moves it on.
        case CustomerState::WaitGetGain:
            Play(m_reviewerFX);
            SetMoveSpeed(0.f);
            if (m_btnDiamond) m_btnDiamond->SetActive(true);
            break;
        case CustomerState::MoveOut2: {
            if (m_reviewerFX) m_reviewerFX->Stop();
            // Lets the manager draw a new reviewer and restarts its customer count.
            CustomerMgr::Instance().SetHaveReviewer(false, nullptr);
            // Uses WalkTo and not Leave, because the payment and the release of the place were
            // already done on entering MoveToMid.
            WalkTo(WorldViewMgr::Instance().GetCustomerCreatePoint());
            ObjectPool& pool = ObjectPool::Instance();
            if (GameObject* box = pool.Get("Particle", "FX_box 1", pool.PoolTrans(), false))
                box->transform().SetPosition(m_btnDiamond ? m_btnDiamond->transform().Position()
                                                          : transform().Position());
            if (m_delayPlayHappyFX) CoDelegator::StopRoutine(m_delayPlayHappyFX);
            m_delayPlayHappyFX = CoDelegator::StartRoutine(DelayPlayHappyFX());
            break;
        }
        case CustomerState::None:
            break;
    }
}

// The order matters: PayMoney needs eatTarget, and the object must be back at the walking point
// before WalkTo enables its agent.
void CustomerProxy::Leave(Transform* destination) {
    EnableEatItem(false);
    PayMoney();
    AnimDriver::SetBool(&gameObject(), "Sit", false);
    AnimDriver::SetBool(&gameObject(), "Eat", false);
    ShowCountDown(false);
    // Moves the customer off the seat to the point it walked to on arrival, where the agent can
    // take over again.
    if (Transform* stand = GetTargetNavPoint()) transform().SetPosition(stand->Position());
    // The place is free again and the eaten piece goes back to the pool.
    if (targetSeat) targetSeat->SetUse(useIndex, false);
    eatTarget = nullptr;
    WalkTo(destination);
    // Sent as soon as the customer gets up, so it stops counting against the crowd limit while it
    // is still walking out.
    Send::SendMsg(RemoveCustomerMsg{this});
}

void CustomerProxy::PayMoney() {
    ObjectPool& pool = ObjectPool::Instance();
    if (GameObject* box = pool.Get("Particle", "FX_box", pool.PoolTrans(), false))
        box->transform().SetPosition(m_fxPoint ? m_fxPoint->Position() : transform().Position());
    // Without a piece the gain is zero, and the rest of the payment still runs.
    const double gain = eatTarget ? eatTarget->gain() : 0.0;
    if (!eatTarget) Log::Warning("CustomerProxy: " + gameObject().Name() + " pays for a meal it never had");
    GameObject* fx = pool.Get("Particle", "FxMoney", pool.PoolTrans(), false);
    if (fx) fx->transform().SetPosition(m_moneyPoint ? m_moneyPoint->Position() : transform().Position());
    const bool doubled = ADMgr::Instance().doubleOpen;
    CurrencyMgr& currency = CurrencyMgr::Instance();
    // The doubling applies to the gold, not to the number on the label: a gain of 50 adds 100, and
    // the label shows 50 followed by X2.
    currency.SetGold(currency.Gold() + gain * (doubled ? 2.0 : 1.0));
    if (fx)
        if (Text* label = fx->GetComponentInChildren<Text>(true))
            label->text = "+" + ToolMgr::Instance().ACNum(gain, false, 3) + (doubled ? "  X2" : "");
}

void CustomerProxy::Update() {
    // ArriveNav stops the agent, so the stopped check makes each walk report its arrival once.
    if (m_nav && m_nav->IsActiveAndEnabled() && !m_nav->IsStopped() && navTarget) {
        Vec3 gap = navTarget->Position() - transform().Position();
        // Height is ignored: with stopDis at 0.2, a target 0.1 away along both x and z is about
        // 0.14 off and counts as reached, however far above or below it lies.
        gap.y = 0.f;
        if (glm::length(gap) <= stopDis) ArriveNav();
    }
    if (canCount) {
        const float dt = Engine::Current() ? Engine::Current()->Time().DeltaTime() : 0.f;
        eatTimer += dt;
        if (eatTimer >= eatDuration) {
            // Cleared before the switch, so the meal ends once and the pooled object starts its
            // next meal from zero.
            canCount = false;
            eatTimer = 0.f;
            SwitchState(m_isReviewer ? CustomerState::MoveToMid : CustomerState::MoveOut);
        }
        // Halfway through a 3 second meal this is 1.5 / 3 = 0.5. In the frame the meal ends, the
        // timer is already zero, so the image is left empty.
        if (m_imgCount) m_imgCount->fillAmount = eatTimer / eatDuration;
    }
    if (canCountAngry) {
        const float dt = Engine::Current() ? Engine::Current()->Time().DeltaTime() : 0.f;
        angryTimer += dt;
        // Only the effect is played: the customer keeps its state and goes on waiting, and the
        // cleared flag keeps the effect to once per wait.
        if (angryTimer >= angryDuration) {
            angryTimer = 0.f;
            canCountAngry = false;
            Play(m_angryFX);
        }
    }
}

void CustomerProxy::ArriveNav() {
    if (m_nav) m_nav->SetStopped(true);
    switch (m_state) {
        case CustomerState::MoveToSeat:
            SwitchState(CustomerState::WaitFood);
            break;
        case CustomerState::MoveOut:
        case CustomerState::MoveOut2:
            Recycle();
            break;
        case CustomerState::MoveToMid:
            SwitchState(CustomerState::WaitGetGain);
            Send::SendMsg(EnableTipMsg{true});
            break;
        default:
            break;
    }
}

void CustomerProxy::CollectDiamond() {
    if (m_btnDiamond) m_btnDiamond->SetActive(false);
    SwitchState(CustomerState::MoveOut2);
}

// Pressing the button only opens the window. The reviewer leaves when the manager handles the
// CollectDiamond message and calls CollectDiamond here.
void CustomerProxy::OnCollectGain() {
    WindowMgr::Instance().OpenWindow("ExtraDiamondWindow");
}

Routine CustomerProxy::DelayPlayHappyFX() {
    co_await WaitSeconds(kHappyDelay);
    // The handle is dropped once the delay is over, so neither MoveOut2 nor Recycle tries to stop
    // a routine that has already finished.
    m_delayPlayHappyFX = {};
    Play(m_gainFX);
}

void CustomerProxy::Recycle() {
    // A pending heart effect must not outlive the visit, or it would play on an object that is
    // back in the pool or already serving as another customer.
    if (m_delayPlayHappyFX) CoDelegator::StopRoutine(m_delayPlayHappyFX);
    m_delayPlayHappyFX = {};
    if (m_nav) m_nav->SetEnabled(false);
    // Only the pointer is dropped here; for a customer who has walked out, Leave has already freed
    // the place.
    targetSeat = nullptr;
    navTarget = nullptr;
    eatTarget = nullptr;
    m_isServicing = false;
    m_state = CustomerState::None;
    eatTimer = 0.f;
    seatIndex = useIndex = -1;
    if (m_imgCount) m_imgCount->fillAmount = 0.f;
    canCountAngry = false;
    canCount = false;
    angryTimer = 0.f;
    m_isReviewer = false;
    AnimDriver::SetBool(&gameObject(), "Sit", false);
    AnimDriver::SetBool(&gameObject(), "Eat", false);
    SetMoveSpeed(0.f);
    // Comes last, after every reset, because from here on the pool may hand the object out again.
    ObjectPool::Instance().Recycle(&gameObject(), true);
}

}  // namespace fry
