// A map that keeps its entries in the order they were first added: table rows and loaded records.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fry {

// Replacing the value of a key keeps the key's place, so a table read again keeps its row order and users
// that walk the records see them in table order. Nothing is ever removed singly; Clear empties the whole map.
template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // Adds the entry unless the key is present; false (and no change) when it is.
    bool TryAdd(const K& key, V value) {
        if (m_index.count(key)) return false;
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(key, std::move(value));
        return true;
    }

    // Adds the entry, or replaces the value of a present key in its place.
    void Set(const K& key, V value) {
        if (auto it = m_index.find(key); it != m_index.end()) {
            m_entries[it->second].second = std::move(value);
            return;
        }
        TryAdd(key, std::move(value));
    }

    const V* Find(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    V* Find(const K& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    bool Contains(const K& key) const { return m_index.count(key) != 0; }

    size_t Count() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    void Clear() {
        m_entries.clear();
        m_index.clear();
    }

    // The entries in order; keys cannot be changed through them.
    const std::vector<Entry>& Entries() const { return m_entries; }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<K, size_t> m_index;
};

}  // namespace fry
