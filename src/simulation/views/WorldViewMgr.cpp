// The world views' manager: start-up, world changes and the bus.
#include "simulation/views/WorldViewMgr.h"

#include <string>

#include "economy/boosts/FlyRewardType.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/assets/ObjectPool.h"
#include "framework/core/Send.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "simulation/production/IHandCarrier.h"

namespace fry {

// Owns the WorldView, keeps it bound to the current world, and passes bus messages and the agents'
// questions on to it. Init builds and binds the view before it subscribes, so the handlers find a
// view to work on. RefreshWorld takes the old instance down and binds the one for the id that is
// current by then. The getters forward to the building views and return null, or the origin for a
// seat position, when there is no view.
void WorldViewMgr::Init() {
    InitView();
    InitMsg();
}

// The first call settles the numbers for good: whichever branch runs, its result is stored and
// later calls return it. A first call without a current engine therefore keeps zeros, so ask only
// once the engine runs. World changes do not reload the file.
const WorldLayout& WorldViewMgr::Layout() {
    if (!m_layout) {
        Engine* engine = Engine::Current();
        if (engine) {
            m_layout = WorldLayout::Load(engine->Assets());
        } else {
            Log::Error("WorldViewMgr: no engine to read the world layout from; every number is 0");
            m_layout = WorldLayout{};
        }
    }
    return *m_layout;
}

// The view must exist before RefreshView runs, since that method uses it without a check.
void WorldViewMgr::InitView() {
    view = std::make_unique<WorldView>();
    view->InitView();
    RefreshView();
}

void WorldViewMgr::RefreshView() {
    WorldMgr& worlds = WorldMgr::Instance();
    // The record is looked up before the pool is asked, so a world without one takes no instance
    // out, and SetData gets a non-null info.
    WorldInfo* info = worlds.GetCurWorldInfo();
    if (!info) {
        Log::Error("WorldViewMgr: world " + std::to_string(worlds.CurWorldID()) +
                   " has no record; nothing is shown");
        return;
    }
    ObjectPool& pool = ObjectPool::Instance();
    // World id 2 asks the pool for "World_2" in the folder "World".
    GameObject* instance =
        pool.Get("World", "World_" + std::to_string(worlds.CurWorldID()), pool.PoolTrans(), false);
    // Without an instance the view stays as it was: unbound at start-up, or after the ClearData in
    // RefreshWorld.
    if (!instance) return;
    view->SetData(instance, info);
}

// Only the subscriptions end here; the view stays bound and the getters go on answering.
void WorldViewMgr::Clear() {
    ClearMsg();
}

void WorldViewMgr::InitMsg() {
    m_subscriptions.Add(SendType::GoldChange, this, &WorldViewMgr::RefreshUI);
    m_subscriptions.Add(SendType::DiamondChange, this, &WorldViewMgr::DiamondChange);
    // Handlers added without a SendType are told apart by their message parameter, here GetRawMsg.
    m_subscriptions.Add(this, &WorldViewMgr::GetRaw);
    m_subscriptions.Add(this, &WorldViewMgr::GetCooked);
    m_subscriptions.Add(SendType::UnlockStart, this, &WorldViewMgr::RefreshUI);
    m_subscriptions.Add(SendType::RefreshWorld, this, &WorldViewMgr::RefreshWorld);
    m_subscriptions.Add(SendType::PackAnim, this, &WorldViewMgr::PackAnim);
    m_subscriptions.Add(this, &WorldViewMgr::EnableCounter);
}

void WorldViewMgr::ClearMsg() {
    m_subscriptions.Clear();
}

void WorldViewMgr::RefreshUI() {
    if (view) view->RefreshUI();
}

void WorldViewMgr::DiamondChange() {
    if (view) view->RefreshPeopleUI();
}

void WorldViewMgr::GetRaw(const GetRawMsg& msg) {
    IHandCarrier* worker = msg.worker;
    if (view && worker) view->factoryView.beltView.GetRaw(worker);
}

// WaiterProxy sends this on entering its Get state, with itself as the carrier to be served.
void WorldViewMgr::GetCooked(const GetCookedMsg& msg) {
    IHandCarrier* waiter = msg.waiter;
    if (view && waiter) view->factoryView.beltView.GetCooked(waiter);
}

// Clearing comes first because binding overwrites the pointers ClearData needs. WorkerMgr answers
// the same message and asks this manager for the roots of its new carriers, so it gets the new
// world's roots only if this handler has already run.
void WorldViewMgr::RefreshWorld() {
    if (!view) return;
    view->ClearData();
    RefreshView();
}

void WorldViewMgr::PackAnim() {
    if (view) view->PackAnim();
}

void WorldViewMgr::EnableCounter(const EnableCounterMsg& msg) {
    if (msg.type == FlyRewardType::Boost && view) view->RefreshAnimSpeed();
}

Transform* WorldViewMgr::GetPointRoot(int rank) const {
    return view ? view->factoryView.beltView.GetPointRoot(rank) : nullptr;
}
Transform* WorldViewMgr::GetOutRoot(bool isCooked) const {
    return view ? view->factoryView.beltView.GetOutRoot(isCooked) : nullptr;
}
Transform* WorldViewMgr::GetOffsetRoot() const {
    return view ? view->factoryView.beltView.GetOffsetRoot() : nullptr;
}
Transform* WorldViewMgr::GetCarryPoint(int index) const {
    return view ? view->factoryView.beltView.GetCarryPoint(index) : nullptr;
}
Transform* WorldViewMgr::GetCookGetPoint(int index) const {
    return view ? view->factoryView.beltView.GetCookGetPoint(index) : nullptr;
}
Transform* WorldViewMgr::GetWorkerRoot() const {
    return view ? view->carView.GetWorkerRoot() : nullptr;
}
Transform* WorldViewMgr::GetSubmitPoint(int index) const {
    return view ? view->carView.GetSubmitPoint(index) : nullptr;
}
SeatView* WorldViewMgr::GetSeat(int seatIndex) const {
    return view ? view->restaurantView.GetSeat(seatIndex) : nullptr;
}
// The origin stands for "no view" here, and a caller cannot tell it from a real position at the
// origin.
Vec3 WorldViewMgr::GetNextSeatPos(int index) const {
    return view ? view->restaurantView.GetNextSeatPos(index) : Vec3(0.f);
}
// Customers are created under the same root whose children ClearData recycles.
Transform* WorldViewMgr::GetCustomerCreatePoint() const {
    return view ? view->customerRoot : nullptr;
}
Transform* WorldViewMgr::GetWaiterRoot() const {
    return view ? view->restaurantView.GetWaiterRoot() : nullptr;
}
Transform* WorldViewMgr::GetOffsetParent() const {
    return view ? view->offsetParent : nullptr;
}
// The lock UI is a pointer of its own and may be null even while the view exists, hence the second
// check.
Transform* WorldViewMgr::GetLockUIBtnPoint() const {
    return view && view->factoryView.lockUI ? view->factoryView.lockUI->GetLockUIBtnPoint() : nullptr;
}
Transform* WorldViewMgr::GetRestaurantMidPoint() const {
    return view ? view->restaurantView.GetMidPoint() : nullptr;
}
Transform* WorldViewMgr::GetSubmitChickenPoint() const {
    return view ? view->submitChickenPoint : nullptr;
}

}  // namespace fry
