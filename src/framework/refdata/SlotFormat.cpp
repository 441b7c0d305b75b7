// Filling numbered slots of texts.
#include "framework/refdata/SlotFormat.h"

#include <charconv>

#include "platform/core/Log.h"

namespace fry {

// Turns values into text and puts them into the numbered slots of a format string. The SlotText
// overloads fix the text form of each value, and FormatSlots then scans the format once from left
// to right. Inserted values are not scanned again, so braces inside a value stay plain text.
std::string SlotText(const std::string& value) {
    return value;
}
std::string SlotText(std::string_view value) {
    return std::string(value);
}
// A null pointer gives empty text, since building a std::string from null is undefined.
std::string SlotText(const char* value) {
    return value ? std::string(value) : std::string();
}
std::string SlotText(bool value) {
    return value ? "True" : "False";
}
std::string SlotText(long long value) {
    return std::to_string(value);
}
std::string SlotText(unsigned long long value) {
    return std::to_string(value);
}

std::string SlotText(double value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

// Kept apart from the double overload: 0.1f widened to double would print as 0.10000000149011612
// instead of 0.1.
std::string SlotText(float value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string FormatSlots(std::string_view format, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(format.size() + 16);
    bool faulty = false;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (c != '{') {
            if (c == '}') faulty = true;
            out.push_back(c);
            continue;
        }
        // Without a closing brace the range to parse is empty, so from_chars fails and the brace
        // is treated as stray.
        const size_t close = format.find('}', i);
        size_t index = 0;
        const char* first = format.data() + i + 1;
        const char* last = close == std::string_view::npos ? first : format.data() + close;
        const auto res = std::from_chars(first, last, index);
        const bool wellFormed = close != std::string_view::npos && res.ec == std::errc() &&
                                res.ptr != first && (res.ptr == last || *res.ptr == ':' || *res.ptr == ',');
        // Only the brace is copied here and the scan goes on behind it, so "{5}" with two values
        // comes out unchanged.
        if (!wellFormed || index >= values.size()) {
            faulty = true;
            out.push_back(c);
            continue;
        }
        out += values[index];
        // Continues after the closing brace, dropping any suffix: "{0:N2}" yields values[0] alone.
        i = close;
    }
    if (faulty)
        Log::Warning("Text \"" + std::string(format) + "\" has a slot without a value or a stray brace (" +
                     std::to_string(values.size()) + " values)");
    return out;
}

}  // namespace fry
