// The message bus core: handler lists per message id, delivered in registration order over a snapshot.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/core/BroadcastCallBack.h"
#include "framework/core/EnumName.h"
#include "framework/core/Singleton.h"
#include "platform/core/Log.h"

namespace fry {

// T is the message-id enumeration, K the bus class itself (it is a Singleton<K>).
template <class T, class K>
class BaseSend : public Singleton<K> {
public:
    // Appends the callback unless an equal one (same receiver and method) is already registered for id;
    // true when it was appended.
    bool BaseRegisterMsg(T id, const BroadcastCallBack& callback) {
        std::vector<BroadcastCallBack>& list = m_broadcastTable[id];
        for (const BroadcastCallBack& cb : list)
            if (cb == callback) return false;
        list.push_back(callback);
        return true;
    }

    // Removes the first equal callback of id, if there is one.
    void BaseUnregisterMsg(T id, const BroadcastCallBack& callback) {
        auto it = m_broadcastTable.find(id);
        if (it == m_broadcastTable.end()) return;
        std::vector<BroadcastCallBack>& list = it->second;
        for (auto cb = list.begin(); cb != list.end(); ++cb) {
            if (*cb == callback) {
                list.erase(cb);
                return;
            }
        }
    }

    // Calls every callback of id in order with the same payload. The list is copied first, so handlers may
    // register, unregister and send while it runs: removed ones still run this time, added ones next time.
    // A handler whose record the payload is not (a message sent without its data, or with another record)
    // ends this delivery before it runs; it is logged with the id and the record it takes.
    void BaseSendMsg(T id, const Payload& payload) {
        auto it = m_broadcastTable.find(id);
        if (it == m_broadcastTable.end() || it->second.empty()) return;
        // One snapshot buffer per nesting depth, kept between sends so a send does not allocate.
        if (m_depth == m_snapshots.size()) m_snapshots.emplace_back();
        std::vector<BroadcastCallBack>& snapshot = m_snapshots[m_depth];
        snapshot.assign(it->second.begin(), it->second.end());
        DepthGuard guard(m_depth);
        for (const BroadcastCallBack& callback : snapshot) {
            if (!callback(payload)) {
                Log::Error("Message " + IdText(id) + ": payload missing or not " + callback.Expected());
                break;
            }
        }
        snapshot.clear();
    }

    // The number of callbacks registered for id (tools and tests).
    size_t HandlerCount(T id) const {
        auto it = m_broadcastTable.find(id);
        return it == m_broadcastTable.end() ? 0 : it->second.size();
    }

protected:
    BaseSend() = default;

private:
    struct DepthGuard {
        explicit DepthGuard(size_t& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
        size_t& depth;
    };

    // "GoldChange (6)"
    static std::string IdText(T id) {
        const std::string number = std::to_string(static_cast<long long>(id));
        if constexpr (NamedEnum<T>)
            return EnumName(id) + " (" + number + ")";
        else
            return number;
    }

    // Lists are made on first registration for their id and kept, even when empty.
    std::unordered_map<T, std::vector<BroadcastCallBack>> m_broadcastTable;
    // A deque, so that a nested send adding a buffer leaves the outer delivery's buffer where it is.
    std::deque<std::vector<BroadcastCallBack>> m_snapshots;
    size_t m_depth = 0;
};

}  // namespace fry
