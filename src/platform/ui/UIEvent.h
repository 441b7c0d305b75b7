// A list of callbacks an interface element calls (a button's click, a pointer trigger), by listener id.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace fry {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns the id RemoveListener takes (never 0).
    int AddListener(Listener listener) {
        const int id = ++m_lastId;
        m_listeners.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
        return id;
    }
    // False when no listener has that id.
    bool RemoveListener(int id) {
        for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
            if (it->first == id) {
                m_listeners.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    size_t ListenerCount() const { return m_listeners.size(); }

    // Calls the listeners in the order they were added. A listener may add or remove listeners (its own
    // included): one removed during the call is not called afterwards, one added waits for the next call.
    void Invoke(Args... args) {
        const auto snapshot = m_listeners;
        for (const auto& [id, fn] : snapshot) {
            if (!Contains(id)) continue;
            if (*fn) (*fn)(args...);
        }
    }

private:
    bool Contains(int id) const {
        for (const auto& l : m_listeners)
            if (l.first == id) return true;
        return false;
    }

    std::vector<std::pair<int, std::shared_ptr<Listener>>> m_listeners;
    int m_lastId = 0;
};

}  // namespace fry
