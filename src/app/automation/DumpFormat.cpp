// How the state dump and inspect write values.
#include "app/automation/DumpFormat.h"

#include <charconv>
#include <cmath>

#include "platform/scene/JsonMath.h"
#include "platform/text/Utf8.h"

namespace fry {
namespace {

// Makes values fit for one line of JSON text and for messages. Line passes a whole value through
// Valid, which rebuilds it recursively and repairs strings and object keys with ValidText;
// numbers, booleans and null pass unchanged. Two damaged keys that become the same text end as one
// entry, holding the later value. Float, Number, Vector and ColorHex deal with values that are not
// finite before they reach the writer.
nlohmann::ordered_json Valid(const nlohmann::ordered_json& value) {
    if (value.is_string()) return DumpFormat::ValidText(value.get_ref<const std::string&>());
    if (value.is_array()) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& element : value)
            out.push_back(Valid(element));
        return out;
    }
    if (value.is_object()) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const auto& [key, element] : value.items())
            out[DumpFormat::ValidText(key)] = Valid(element);
        return out;
    }
    return value;
}

bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

std::string DumpFormat::ValidText(std::string_view text) {
    // ASCII is already valid UTF-8, so only text with a byte of 0x80 or more pays for decoding and
    // encoding.
    return IsAscii(text) ? std::string(text) : Utf8::Encode(Utf8::Decode(text));
}

std::string DumpFormat::Line(const nlohmann::ordered_json& value) {
    return Valid(value).dump();
}

nlohmann::ordered_json DumpFormat::Float(float value) {
    if (!std::isfinite(value)) return nullptr;
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, value);
    // Widening 0.1f directly would give 0.10000000149; going through its shortest text, "0.1",
    // gives the double that prints as 0.1.
    double widened = 0.0;
    std::from_chars(buf, written.ptr, widened);
    return widened;
}

nlohmann::ordered_json DumpFormat::Number(double value) {
    if (!std::isfinite(value)) return nullptr;
    return value;
}

std::string DumpFormat::Amount(double value) {
    // The bound keeps llround within range: 40.0 gives "40", 2.5 goes on to Number, and an
    // infinity or NaN fails the test and ends as "null".
    if (std::abs(value) < 1e15 && value == std::floor(value)) return std::to_string(std::llround(value));
    return Number(value).dump();
}

nlohmann::ordered_json DumpFormat::Vector(const Vec2& v) {
    return nlohmann::ordered_json::array({Float(v.x), Float(v.y)});
}

nlohmann::ordered_json DumpFormat::Vector(const Vec3& v) {
    return nlohmann::ordered_json::array({Float(v.x), Float(v.y), Float(v.z)});
}

std::string DumpFormat::ColorHex(const Color& c) {
    Color finite = c;
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(finite[i])) finite[i] = 0.f;
    return ColorToHex(finite);
}

}  // namespace fry
