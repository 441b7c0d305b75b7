// Names of enumeration values: the text form the game uses for save keys and log lines.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace fry {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Every enumeration whose values need names gets an EnumTraits of its own, inside namespace fry:
//   template <> struct EnumTraits<TaskType> {
//       static constexpr EnumEntry<TaskType> kNames[] = {{TaskType::BestScore, "BestScore"}, ...};
//   };
template <class E>
struct EnumTraits;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::kNames;
};

// The value's name; a value without a name gives its number, as the game's text form of an enum does.
template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& entry : EnumTraits<E>::kNames)
        if (entry.value == value) return std::string(entry.name);
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value));
    return std::string(buf, res.ptr);
}

// The value with that exact name, if any.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumTraits<E>::kNames)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

}  // namespace fry
