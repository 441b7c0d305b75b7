// JSON forms of the engine's vectors and colours.
#include "platform/scene/JsonMath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Checks the length before touching v, so a wrong count leaves it unchanged; an element that is
// not a number makes get throw midway, after earlier components were written.
template <int N, class V>
void ReadArray(const nlohmann::json& j, V& v) {
    if (!j.is_array() || j.size() != N)
        throw nlohmann::json::type_error::create(
            302, "expected an array of " + std::to_string(N) + " numbers", &j);
    for (int i = 0; i < N; ++i)
        v[i] = j.at(i).get<float>();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

namespace glm {

void to_json(nlohmann::json& j, const vec2& v) {
    j = nlohmann::json::array({v.x, v.y});
}
void from_json(const nlohmann::json& j, vec2& v) {
    ReadArray<2>(j, v);
}
void to_json(nlohmann::json& j, const vec3& v) {
    j = nlohmann::json::array({v.x, v.y, v.z});
}
void from_json(const nlohmann::json& j, vec3& v) {
    ReadArray<3>(j, v);
}
void to_json(nlohmann::json& j, const vec4& v) {
    j = nlohmann::json::array({v.x, v.y, v.z, v.w});
}
void from_json(const nlohmann::json& j, vec4& v) {
    // The JSON type and length pick the form: text goes to ParseHexColor, three numbers get alpha
    // 1, and anything else falls to ReadArray<4>, which throws unless it finds four.
    if (j.is_string()) {
        if (!fry::ParseHexColor(j.get<std::string>(), v))
            throw nlohmann::json::type_error::create(302, "not a colour: " + j.get<std::string>(), &j);
        return;
    }
    if (j.is_array() && j.size() == 3) {
        vec3 rgb;
        ReadArray<3>(j, rgb);
        v = vec4(rgb, 1.f);
        return;
    }
    ReadArray<4>(j, v);
}

}  // namespace glm

namespace fry {

bool ParseHexColor(const std::string& text, Color& out) {
    std::string s = text;
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    // An even length keeps s[i + 1] in range below, and at most 8 digits keep i / 2 within ch.
    if (s.size() != 6 && s.size() != 8) return false;
    // Alpha starts at 1 and stays so when only six digits are given.
    float ch[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < s.size(); i += 2) {
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // Two digits make one byte: "80" gives 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
        ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    // Written only once every digit has parsed, so a failed call leaves out as it was.
    out = Color(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

std::string ColorToHex(const Color& c) {
    // Clamping first keeps each channel to two hex digits; 0.5 becomes 127.5, which lround takes
    // to 128, printed as 80.
    auto b = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.f, 1.f) * 255.f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

}  // namespace fry
