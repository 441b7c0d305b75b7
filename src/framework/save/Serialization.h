// JSON wrappers for saved lists and maps: {"target":[...]} for a list, {"keys":[...],"values":[...]} for a
// map.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace fry {

// Reads a saved list's elements. A number element read into an integer type must fit it: the JSON reader
// would convert 1e90 into an int with undefined results, so such an element is a type error like any other.
template <class T>
void ReadSavedElements(const nlohmann::json& array, std::vector<T>& out) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (!array.is_array()) throw nlohmann::json::type_error::create(302, "not a list", &array);
        out.clear();
        out.reserve(array.size());
        for (const nlohmann::json& element : array) {
            bool fits = false;
            if (element.is_number_integer()) {
                fits =
                    element.is_number_unsigned()
                        ? element.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                        : element.get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                              element.get<int64_t>() <= static_cast<int64_t>(std::numeric_limits<T>::max());
            } else if (element.is_number_float()) {
                const double d = element.get<double>();
                fits = std::isfinite(d) && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                       d <= static_cast<double>(std::numeric_limits<T>::max());
            }
            if (!fits && element.is_number())
                throw nlohmann::json::type_error::create(
                    302, "the number " + element.dump() + " does not fit", &element);
            out.push_back(element.get<T>());
        }
    } else {
        array.get_to(out);
    }
}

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
        if (j.contains("target")) ReadSavedElements(j.at("target"), s.m_target);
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
        if (j.contains("keys")) ReadSavedElements(j.at("keys"), s.m_keys);
        if (j.contains("values")) ReadSavedElements(j.at("values"), s.m_values);
        s.OnAfterDeserialize();
    }

private:
    std::vector<TKey> m_keys;
    std::vector<TValue> m_values;
    std::map<TKey, TValue> m_target;  // not written itself: it travels as the two lists
};

}  // namespace fry
