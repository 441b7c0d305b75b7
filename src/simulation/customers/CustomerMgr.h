// The restaurant's customers: when the next one comes in, how many may be inside, and the reviewer.
#pragma once

#include <vector>

#include "framework/core/Messages.h"
#include "framework/core/Singleton.h"
#include "framework/core/Subscription.h"
#include "simulation/SimulationMessages.h"

namespace fry {

class CustomerProxy;

// Ticked every frame by the start-up component. Nothing here is saved: customers exist only while a world
// is played.
class CustomerMgr : public Singleton<CustomerMgr> {
public:
    static constexpr float kBaseDuration = 5.f;
    // Each unlocked table shortens the time between arrivals by this share of the base.
    static constexpr float kSeatShare = 0.08f;
    static constexpr int kCustomerLooks = 4;

    CustomerMgr() = default;

    void Init();
    void Clear();
    void InitMsg();
    void ClearMsg();
    // Counts the time to the next arrival while the restaurant is open and has room.
    void Update(float deltaTime);
    void CreateCustomer();
    // The first customer waiting for food whom no waiter has picked yet, or null.
    CustomerProxy* GetCustomer() const;
    void SetHaveReviewer(bool enable, CustomerProxy* target);
    // createDuration for the current world's unlocked tables.
    void RefreshDuration();

    int createCount() const { return m_createCount; }
    void SetCreateCount(int count) { m_createCount = count; }
    bool haveReviewer() const { return m_haveReviewer; }
    void SetHaveReviewerFlag(bool value) { m_haveReviewer = value; }

    // Message handlers.
    void UnlockSeat(const UnlockSeatMsg& msg);
    void RemoveCustomer(const RemoveCustomerMsg& msg);
    void RefreshWorld();
    void CollectDiamond();

    int maxCount = 0;
    float createTimer = 0.f;
    float baseDuration = kBaseDuration;
    float createDuration = kBaseDuration;
    CustomerProxy* reviewer = nullptr;
    std::vector<CustomerProxy*> customerList;

private:
    void RefreshMaxCount();

    Subscriptions m_subscriptions;
    int m_createCount = 0;
    bool m_haveReviewer = false;
};

}  // namespace fry
