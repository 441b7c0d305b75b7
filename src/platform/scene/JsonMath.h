// JSON forms of the engine's vectors and colours: arrays of numbers, colours also as "#RRGGBB" or
// "#RRGGBBAA".
#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace glm {

void to_json(nlohmann::json& j, const vec2& v);
void from_json(const nlohmann::json& j, vec2& v);
void to_json(nlohmann::json& j, const vec3& v);
void from_json(const nlohmann::json& j, vec3& v);
// vec4 is also the colour type: reads [r,g,b,a] (0..1), [r,g,b] (alpha 1) or a hex text.
void to_json(nlohmann::json& j, const vec4& v);
void from_json(const nlohmann::json& j, vec4& v);

}  // namespace glm

namespace fry {
// Parses "#RRGGBB", "#RRGGBBAA" (the '#' optional); false when the text is not such a colour.
bool ParseHexColor(const std::string& text, Color& out);
// "#RRGGBBAA", upper case.
std::string ColorToHex(const Color& c);
}  // namespace fry
