// JSON wrappers for saved lists and maps: {"target":[...]} for a list, {"keys":[...],"values":[...]} for a
// map.
#pragma once

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace fry {

// Serialization<T> wraps a list, Serialization<TKey, TValue> a map.
template <class... Ts>
class Serialization;

template <class T>
class Serialization<T> {
public:
    Serialization() = default;
    explicit Serialization(std::vector<T> target) : m_target(std::move(target)) {}
    std::vector<T> ToList() const { return m_target; }

    friend void to_json(nlohmann::json& j, const Serialization& s) {
        j = nlohmann::json{{"target", s.m_target}};
    }
    // A missing "target" reads as an empty list; elements of the wrong type throw nlohmann's type error.
    friend void from_json(const nlohmann::json& j, Serialization& s) {
        s.m_target.clear();
        if (j.contains("target")) j.at("target").get_to(s.m_target);
    }

private:
    std::vector<T> m_target;
};

template <class TKey, class TValue>
class Serialization<TKey, TValue> {
public:
    Serialization() = default;
    explicit Serialization(std::map<TKey, TValue> target) : m_target(std::move(target)) {}
    std::map<TKey, TValue> ToDictionary() const { return m_target; }

    // Before writing: the two lists from the map, in the map's order.
    void OnBeforeSerialize() {
        m_keys.clear();
        m_values.clear();
        m_keys.reserve(m_target.size());
        m_values.reserve(m_target.size());
        for (const auto& [key, value] : m_target) {
            m_keys.push_back(key);
            m_values.push_back(value);
        }
    }
    // After reading: pairs up to the shorter list; the rest is dropped. A key repeated in the text keeps its
    // first value (saved maps never repeat a key; a repeat means the text was edited by hand).
    void OnAfterDeserialize() {
        m_target.clear();
        const size_t n = std::min(m_keys.size(), m_values.size());
        bool repeated = false;
        for (size_t i = 0; i < n; ++i)
            repeated |= !m_target.emplace(m_keys[i], m_values[i]).second;
        if (repeated) Log::Warning("Serialization: a key repeats in a saved map; its first value is kept");
    }

    friend void to_json(nlohmann::json& j, const Serialization& s) {
        Serialization copy(s.m_target);
        copy.OnBeforeSerialize();
        j = nlohmann::json{{"keys", copy.m_keys}, {"values", copy.m_values}};
    }
    friend void from_json(const nlohmann::json& j, Serialization& s) {
        s.m_keys.clear();
        s.m_values.clear();
        if (j.contains("keys")) j.at("keys").get_to(s.m_keys);
        if (j.contains("values")) j.at("values").get_to(s.m_values);
        s.OnAfterDeserialize();
    }

private:
    std::vector<TKey> m_keys;
    std::vector<TValue> m_values;
    std::map<TKey, TValue> m_target;  // not written itself: it travels as the two lists
};

}  // namespace fry
