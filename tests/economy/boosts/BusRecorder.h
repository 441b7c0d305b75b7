// A test listener that records which messages go out on the bus, in order, with their payloads.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "framework/core/Send.h"

namespace fry::test {

// Listens to the given ids from construction to destruction. Registered when made, so it hears a message
// before any handler registered later.
class BusRecorder {
public:
    explicit BusRecorder(std::vector<SendType> ids) {
        for (SendType id : ids) {
            auto probe = std::make_unique<Probe>(Probe{id, &m_seen});
            Send::RegisterMsg(id, {probe.get(), &Probe::On});
            m_probes.push_back(std::move(probe));
        }
    }
    ~BusRecorder() {
        for (const auto& probe : m_probes)
            Send::UnregisterMsg(probe->id, {probe.get(), &Probe::On});
    }
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    const std::vector<std::pair<SendType, Payload>>& Seen() const { return m_seen; }
    std::vector<SendType> Ids() const {
        std::vector<SendType> ids;
        for (const auto& entry : m_seen)
            ids.push_back(entry.first);
        return ids;
    }
    int Count(SendType id) const {
        int n = 0;
        for (const auto& entry : m_seen)
            n += entry.first == id;
        return n;
    }
    // The payloads of one id, in order.
    std::vector<Payload> Of(SendType id) const {
        std::vector<Payload> out;
        for (const auto& entry : m_seen)
            if (entry.first == id) out.push_back(entry.second);
        return out;
    }
    void Clear() { m_seen.clear(); }

private:
    struct Probe {
        SendType id;
        std::vector<std::pair<SendType, Payload>>* seen;
        void On(const Payload& payload) { seen->emplace_back(id, payload); }
    };
    std::vector<std::pair<SendType, Payload>> m_seen;
    std::vector<std::unique_ptr<Probe>> m_probes;
};

}  // namespace fry::test
