// The customers' manager: arrivals, the crowd limit and the reviewer.
#include "simulation/customers/CustomerMgr.h"

#include <algorithm>
#include <string>

#include "economy/worlds/WorldMgr.h"
#include "framework/assets/ObjectPool.h"
#include "framework/tools/ToolMgr.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "simulation/customers/CustomerProxy.h"
#include "simulation/views/WorldViewMgr.h"

namespace fry {

// Decides when customers enter and keeps the list of those who count against the crowd limit. Init
// computes the limit and the arrival pace from the number of unlocked tables, then subscribes to
// the messages that change them. Update runs the arrival timer, and CreateCustomer takes an agent
// from the pool, starts its visit and lists it. A RemoveCustomer message takes it off the list
// again, while a world refresh empties the list and restarts all counters.
void CustomerMgr::Init() {
    RefreshMaxCount();
    RefreshDuration();
    InitMsg();
}

void CustomerMgr::Clear() {
    ClearMsg();
}

void CustomerMgr::InitMsg() {
    // The crowd limit first, then the arrival pace, both for the table just bought.
    m_subscriptions.Add(this, &CustomerMgr::UnlockSeat);
    m_subscriptions.Add(SendType::UnlockSeat, this, &CustomerMgr::RefreshDuration);
    // Handlers that take a record are added without a SendType, since the record type carries its
    // own id; handlers without data have to name theirs.
    m_subscriptions.Add(this, &CustomerMgr::RemoveCustomer);
    m_subscriptions.Add(SendType::RefreshWorld, this, &CustomerMgr::RefreshWorld);
    m_subscriptions.Add(SendType::CollectDiamond, this, &CustomerMgr::CollectDiamond);
}

void CustomerMgr::ClearMsg() {
    m_subscriptions.Clear();
}

void CustomerMgr::RefreshMaxCount() {
    maxCount = 2 * WorldMgr::Instance().GetUnlockSeatCount();
}

void CustomerMgr::RefreshDuration() {
    const float seats = static_cast<float>(WorldMgr::Instance().GetUnlockSeatCount());
    // With the base of 5 seconds and 5 tables this gives 5 * (1 - 0.08 * 5) = 3 seconds between
    // arrivals.
    createDuration = baseDuration * (1.f - kSeatShare * seats);
}

void CustomerMgr::Update(float deltaTime) {
    if (!WorldMgr::Instance().CheckRestaurantUnlock()) return;
    // A full restaurant holds the timer where it is, so the count goes on from there once somebody
    // leaves.
    if (static_cast<int>(customerList.size()) >= maxCount) return;
    createTimer += deltaTime;
    if (createTimer >= createDuration) {
        // Reset before the attempt, so a failed creation also waits a whole interval before the
        // next try.
        createTimer = 0.f;
        CreateCustomer();
    }
}

void CustomerMgr::CreateCustomer() {
    const int look = ToolMgr::Instance().RangeWithMax(1, kCustomerLooks);
    Transform* root = WorldViewMgr::Instance().GetCustomerCreatePoint();
    if (!root) {
        Log::Error("CustomerMgr: the world has no CustomerRoot; no customer comes in");
        return;
    }
    ObjectPool& pool = ObjectPool::Instance();
    // Placed at the spawn point straight away, so its agent joins the crowd there and nowhere else.
    GameObject* go = pool.Get("NPC", "NPC_" + std::to_string(look), root, true);
    if (!go) return;
    CustomerProxy* customer = go->GetComponent<CustomerProxy>();
    if (!customer) {
        Log::Error("CustomerMgr: NPC_" + std::to_string(look) + " has no CustomerProxy");
        pool.Recycle(go, true);
        return;
    }
    // Must come before the count goes up: StartMove makes the reviewer check, which reads the
    // number of customers created earlier.
    customer->StartMove();
    customerList.push_back(customer);
    m_createCount += 1;
}

CustomerProxy* CustomerMgr::GetCustomer() const {
    // New customers are appended, so the one listed longest is found first. Nothing is reserved
    // here: the same customer is returned again until SetService is called on it.
    for (CustomerProxy* customer : customerList)
        if (customer->state() == CustomerState::WaitFood && !customer->isServicing()) return customer;
    return nullptr;
}

// Switching off restarts the count: the next ten customers see 0 to 9 and are passed over, and the
// eleventh sees 10 and may be drawn.
void CustomerMgr::SetHaveReviewer(bool enable, CustomerProxy* target) {
    if (enable)
        reviewer = target;
    else
        m_createCount = 0;
    m_haveReviewer = enable;
}

void CustomerMgr::UnlockSeat(const UnlockSeatMsg& /*msg*/) {
    RefreshMaxCount();
}

void CustomerMgr::RemoveCustomer(const RemoveCustomerMsg& msg) {
    CustomerProxy* customer = msg.customer;
    // A customer no longer listed is ignored, as can happen when the list was emptied by a world
    // refresh.
    auto it = std::find(customerList.begin(), customerList.end(), customer);
    if (it != customerList.end()) customerList.erase(it);
}

void CustomerMgr::RefreshWorld() {
    reviewer = nullptr;
    m_createCount = 0;
    createTimer = 0.f;
    m_haveReviewer = false;
    customerList.clear();
    RefreshMaxCount();
    RefreshDuration();
}

void CustomerMgr::CollectDiamond() {
    if (!reviewer) {
        Log::Warning("CustomerMgr: diamonds collected with no reviewer waiting");
        return;
    }
    reviewer->CollectDiamond();
}

}  // namespace fry
