// Scoped handlers of the message bus: a subscription registers when made and unregisters when destroyed.
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/Send.h"

namespace fry {

// Subscription(this, &WorldMgr::UnlockFloor) listens to the id of the record the method takes;
// Subscription(SendType::GoldChange, this, &View::Refresh) listens to an id with a method that takes nothing
// (a message without data, or one whose data the handler does not need). The bus refuses a second
// registration of the same receiver and method for an id; such a subscription holds nothing and leaves the
// first one alone when it goes.
class Subscription {
public:
    template <class T, MessageRecord M>
    Subscription(std::type_identity_t<T>* receiver, void (T::*method)(const M&))
        : Subscription(M::kId, BroadcastCallBack(receiver, method)) {}
    template <class T>
    Subscription(SendType id, std::type_identity_t<T>* receiver, void (T::*method)())
        : Subscription(id, BroadcastCallBack(receiver, method)) {}

    ~Subscription() { Release(); }
    Subscription(Subscription&& other) noexcept
        : m_id(other.m_id), m_callback(other.m_callback), m_active(std::exchange(other.m_active, false)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Release();
            m_id = other.m_id;
            m_callback = other.m_callback;
            m_active = std::exchange(other.m_active, false);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    SendType Id() const { return m_id; }
    // False for a duplicate the bus refused, and after the subscription was moved from.
    bool Active() const { return m_active; }

private:
    Subscription(SendType id, const BroadcastCallBack& callback)
        : m_id(id), m_callback(callback), m_active(Send::Instance().BaseRegisterMsg(id, callback)) {}

    void Release() {
        if (!std::exchange(m_active, false)) return;
        // In tests the bus may go before its listeners; then there is nothing left to leave.
        if (Send* bus = Send::Existing()) bus->BaseUnregisterMsg(m_id, m_callback);
    }

    SendType m_id;
    BroadcastCallBack m_callback;
    bool m_active;
};

// The subscriptions of one manager or window: filled in InitMsg, emptied in ClearMsg (and at destruction).
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    // Add(this, &WorldMgr::UnlockFloor); Add(SendType::GoldChange, this, &WorldViewMgr::RefreshUI)
    template <class... Args>
    void Add(Args&&... args) {
        m_list.emplace_back(std::forward<Args>(args)...);
    }
    // Unregisters every handler.
    void Clear() { m_list.clear(); }
    bool Empty() const { return m_list.empty(); }

private:
    std::vector<Subscription> m_list;
};

}  // namespace fry
