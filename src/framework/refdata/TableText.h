// Text helpers of the table reader: trimming, splitting, and the number and enumeration conversions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/EnumName.h"

namespace fry {

// Without the white space at both ends: ASCII blanks, tabs and line ends, and the Unicode spaces (no-break,
// ideographic and the rest) that table editors leave in cells.
std::string_view TrimSpace(std::string_view text);

// Every part between separators, empty parts included ("a;;b" gives "a", "", "b").
std::vector<std::string_view> SplitText(std::string_view text, char separator);

// Letters compared without case (ASCII), for member names and "true"/"false".
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// An integer: optional blanks around, an optional sign, digits only; nothing when it does not fit.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);

// The general number form: optional blanks around, an optional sign, digits with "," group separators in the
// whole part, an optional "." fraction and an optional exponent. "." is always the decimal point.
std::optional<double> ParseNumber(std::string_view text);

// "true" or "false" in any letter case.
std::optional<bool> ParseBoolText(std::string_view text);

// The member with exactly this name, or whose number this is.
template <NamedEnum E>
std::optional<E> EnumFromExactText(std::string_view text) {
    if (auto byName = EnumFromName<E>(text)) return byName;
    if (auto number = ParseInt32(text)) {
        for (const auto& entry : EnumTraits<E>::kNames)
            if (static_cast<int32_t>(entry.value) == *number) return entry.value;
    }
    return std::nullopt;
}

// The member with this name in any letter case, or whose number this is.
template <NamedEnum E>
std::optional<E> EnumFromTextIgnoreCase(std::string_view text) {
    for (const auto& entry : EnumTraits<E>::kNames)
        if (EqualsIgnoreCase(entry.name, text)) return entry.value;
    return EnumFromExactText<E>(text);
}

}  // namespace fry
