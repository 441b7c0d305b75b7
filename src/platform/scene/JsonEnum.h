// Template forms of enumerations: written by name, read by name or by position.
#pragma once

#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace fry {

// Enumerations are written by name ("Filled"); their position in the list is accepted too. Anything else is
// refused, so a mistyped template value is reported instead of silently taking the first value.
template <class E, size_t N>
void ReadEnum(const nlohmann::json& j, E& out, const std::array<const char*, N>& names, const char* what) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        for (size_t i = 0; i < N; ++i)
            if (s == names[i]) {
                out = static_cast<E>(i);
                return;
            }
    } else if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        if (v >= 0 && v < static_cast<long long>(N)) {
            out = static_cast<E>(v);
            return;
        }
    }
    throw nlohmann::json::type_error::create(302, std::string("unknown ") + what + ": " + j.dump(), &j);
}

template <class E, size_t N>
nlohmann::json WriteEnum(E value, const std::array<const char*, N>& names) {
    const auto i = static_cast<size_t>(value);
    return i < N ? nlohmann::json(names[i]) : nlohmann::json(static_cast<int>(value));
}

}  // namespace fry
