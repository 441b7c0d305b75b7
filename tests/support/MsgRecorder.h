// A test listener that keeps the messages it listens to, in the order they arrive, with copies of their
// records.
#pragma once

#include <algorithm>
#include <any>
#include <initializer_list>
#include <memory>
#include <vector>

#include "framework/core/Send.h"
#include "framework/core/Subscription.h"

namespace fry::test {

// Listens from the call until it is destroyed. Listen<SendType::GoldChange>() (or the constructor's list)
// notes an id; Record<UnlockFloorMsg>() notes the id with a copy of the record sent. It subscribes when
// asked, so it hears a message before any handler registered later.
class MsgRecorder {
public:
    struct Entry {
        SendType id;
        std::any record;  // empty for an id listened to without its data
    };

    MsgRecorder() = default;
    explicit MsgRecorder(std::initializer_list<SendType> ids) {
        for (SendType id : ids)
            Listen(id);
    }
    MsgRecorder(const MsgRecorder&) = delete;
    MsgRecorder& operator=(const MsgRecorder&) = delete;

    void Listen(SendType id) {
        m_probes.push_back(std::make_unique<Probe>(Probe{id, &entries}));
        m_subscriptions.Add(id, m_probes.back().get(), &Probe::On);
    }
    template <SendType... Ids>
    void Listen() {
        (Listen(Ids), ...);
    }
    template <MessageRecord... Ms>
    void Record() {
        (m_subscriptions.Add(this, &MsgRecorder::On<Ms>), ...);
    }

    std::vector<SendType> Ids() const {
        std::vector<SendType> ids;
        for (const Entry& e : entries)
            ids.push_back(e.id);
        return ids;
    }
    int Count(SendType id) const {
        return static_cast<int>(
            std::count_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; }));
    }
    size_t Total() const { return entries.size(); }
    // The record of entry i; null when that entry is another message or was noted without its data.
    template <class M>
    const M* At(size_t i) const {
        return i < entries.size() ? std::any_cast<M>(&entries[i].record) : nullptr;
    }
    // The last record of M's id; null when none arrived.
    template <class M>
    const M* Last() const {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (const M* m = std::any_cast<M>(&it->record)) return m;
        return nullptr;
    }
    // The records of M's id, in order.
    template <class M>
    std::vector<M> Of() const {
        std::vector<M> out;
        for (const Entry& e : entries)
            if (const M* m = std::any_cast<M>(&e.record)) out.push_back(*m);
        return out;
    }
    void Clear() { entries.clear(); }

    std::vector<Entry> entries;

private:
    struct Probe {
        SendType id;
        std::vector<Entry>* entries;
        void On() { entries->push_back({id, {}}); }
    };
    template <class M>
    void On(const M& record) {
        entries.push_back({M::kId, record});
    }

    std::vector<std::unique_ptr<Probe>> m_probes;
    Subscriptions m_subscriptions;
};

}  // namespace fry::test
