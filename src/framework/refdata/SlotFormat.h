// Texts with numbered slots ("{0} of {1}") filled with values: localised texts with numbers in them.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace fry {

// The text form a value takes in a slot: numbers in their shortest exact form with "." as decimal point
// (2.5, 100, 0.1), bools as "True" and "False".
std::string SlotText(const std::string& value);
std::string SlotText(std::string_view value);
std::string SlotText(const char* value);
std::string SlotText(bool value);
std::string SlotText(long long value);
std::string SlotText(unsigned long long value);
std::string SlotText(double value);
std::string SlotText(float value);
template <std::integral I>
requires(!std::is_same_v<I, bool> && !std::is_same_v<I, char>) std::string SlotText(I value) {
    if constexpr (std::is_signed_v<I>)
        return SlotText(static_cast<long long>(value));
    else
        return SlotText(static_cast<unsigned long long>(value));
}

// Each "{n}" (or "{n:anything}") becomes values[n]; "{{" and "}}" are single braces. A slot without a value,
// or a brace that opens no slot, stays as written and is logged as a warning.
std::string FormatSlots(std::string_view format, const std::vector<std::string>& values);

template <class... Values>
std::string FormatSlotValues(std::string_view format, const Values&... values) {
    return FormatSlots(format, std::vector<std::string>{SlotText(values)...});
}

}  // namespace fry
