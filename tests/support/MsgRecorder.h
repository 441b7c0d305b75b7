// A test listener that keeps the messages it listens to, in the order they arrive, with their payloads.
#pragma once

#include <algorithm>
#include <vector>

#include "framework/core/Payload.h"
#include "framework/core/Send.h"

namespace fry::test {

// Records the messages it listens to, in the order they arrive.
class MsgRecorder {
public:
    struct Entry {
        SendType id;
        Payload payload;
    };

    template <SendType... Ids>
    void Listen() {
        (Send::RegisterMsg(Ids, {this, &MsgRecorder::On<Ids>}), ...);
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
    const Payload* Last(SendType id) const {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->id == id) return &it->payload;
        return nullptr;
    }
    void Clear() { entries.clear(); }

    std::vector<Entry> entries;

private:
    template <SendType Id>
    void On(const Payload& payload) {
        entries.push_back({Id, payload});
    }
};

}  // namespace fry::test
