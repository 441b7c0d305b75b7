// How the state dump and inspect write values: floats at their own precision, vectors, colours.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace fry {

class DumpFormat {
public:
    // A float as the shortest decimal that reads back as the same float (0.1f prints 0.1, not
    // 0.10000000149...); null when it is not finite, which JSON cannot hold.
    static nlohmann::ordered_json Float(float value);
    static nlohmann::ordered_json Number(double value);
    // A number as text: whole values without a decimal point ("40", "10000000"), others as Number writes
    // them; for keys and messages.
    static std::string Amount(double value);
    static nlohmann::ordered_json Vector(const Vec2& v);
    static nlohmann::ordered_json Vector(const Vec3& v);
    // "#RRGGBBAA", each channel clamped to 0..1 and rounded to 0..255; a channel that is not a number is 0.
    static std::string ColorHex(const Color& c);
    // The text with each damaged UTF-8 piece replaced by U+FFFD, as the text renderer shows it.
    static std::string ValidText(std::string_view text);
    // One JSON line, every string and key in it made valid UTF-8 first (a name or label may hold any bytes,
    // and the JSON writer refuses what is not UTF-8).
    static std::string Line(const nlohmann::ordered_json& value);
};

}  // namespace fry
