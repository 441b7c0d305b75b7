// The game's toolbox: money and count-down texts, colour parsing, random picks, curves and small geometry.
#include "framework/tools/ToolMgr.h"

#include "framework/launch/CoDelegator.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "framework/tools/IUnitSource.h"
#include "framework/tools/NumberFormat.h"
#include "framework/tools/RatePlugin.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Layers.h"

namespace fry {
namespace {

// The degree factor the game's rotations use (rounded, as the turning points were tuned with it).
constexpr float kDegToRad = 0.017453292f;

// Takes text that has a decimal point: "1.50" becomes "1.5" and "2.00" becomes "2". Without a
// point the zeros of a whole number would go too ("100" would end as "1"), so ACNum calls it only
// when it printed decimals.
std::string TrimFraction(std::string text) {
    // From the end: zeros go and the look goes on, another digit stops it, the decimal point goes and stops
    // it.
    while (text.size() > 1) {
        const char last = text.back();
        if (last == '0') {
            text.pop_back();
        } else if (std::isdigit(static_cast<unsigned char>(last))) {
            break;
        } else {
            text.pop_back();
            break;
        }
    }
    return text;
}

// Both parameters are taken by value because the coroutine frame must own them across the wait; a
// reference could dangle by the time the routine resumes. An empty callback still waits, then does
// nothing.
Routine CallAfter(std::function<void()> callback, float delayTime) {
    co_await WaitSeconds(delayTime);
    if (callback) callback();
}

// The name must be lower case, since ParseColor lowers only the text it looks up. The rgb value is
// packed as 0xRRGGBB and has no alpha.
struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

// The colour names interface texts may use instead of a hex code.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},  {"grey", 0x808080},
    {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xFFA500},  {"brown", 0xA52A2A},
    {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
    {"teal", 0x008080},      {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
}};

// Reads "#" with 3, 4, 6 or 8 hex digits, or a colour name in any letter case. It writes out only
// when it returns true.
bool ParseColor(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') {
        const std::string_view digits = text.substr(1);
        const size_t n = digits.size();
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        std::array<int, 8> nibbles{};
        for (size_t i = 0; i < n; ++i) {
            int v = 0;
            // Each digit is parsed alone, so a sign or a stray letter anywhere fails the whole
            // text instead of ending the number early.
            const auto res = std::from_chars(digits.data() + i, digits.data() + i + 1, v, 16);
            if (res.ec != std::errc() || res.ptr != digits.data() + i + 1) return false;
            nibbles[i] = v;
        }
        const bool shortForm = n <= 4;
        const size_t channels = shortForm ? n : n / 2;
        // Alpha starts at 255, so the forms with 3 or 6 digits, which fill only three channels,
        // come out opaque.
        std::array<int, 4> c{0, 0, 0, 255};
        // A short digit stands for itself doubled: F gives 15 * 17 = 255, the same as FF. In the
        // long form C5 gives 12 * 16 + 5 = 197.
        for (size_t k = 0; k < channels; ++k)
            c[k] = shortForm ? nibbles[k] * 17 : nibbles[2 * k] * 16 + nibbles[2 * k + 1];
        out = Color(c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, c[3] / 255.f);
        return true;
    }
    std::string lower(text);
    for (char& ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const NamedColor& named : kNamedColors) {
        if (named.name == lower) {
            out = Color(((named.rgb >> 16) & 0xFF) / 255.f, ((named.rgb >> 8) & 0xFF) / 255.f,
                        (named.rgb & 0xFF) / 255.f, 1.f);
            return true;
        }
    }
    return false;
}

// Clamps to 0..255 and rounds to nearest: 0.5 gives 127.5, which lround takes to 128.
int ToByte(float channel) {
    if (!(channel > 0.f)) return 0;  // NaN too
    if (channel >= 1.f) return 255;
    return static_cast<int>(std::lround(channel * 255.f));
}

// The float product truncated toward zero, kept inside the integer range (a float beyond it has no value).
template <class I>
I TruncateToRange(float v) {
    if (std::isnan(v)) return 0;
    constexpr float lo = static_cast<float>(std::numeric_limits<I>::min());
    // The largest int or int64_t has no exact float and rounds up to the next power of two, one
    // past the range. That is why the test below is >= and not >: casting that float itself would
    // be undefined.
    constexpr float hi = static_cast<float>(std::numeric_limits<I>::max());
    if (v <= lo) return std::numeric_limits<I>::min();
    if (v >= hi) return std::numeric_limits<I>::max();
    return static_cast<I>(v);
}

}  // namespace

// A generator that was set wins over the engine's; the toolbox's own is the last resort, so the
// random picks also work with no engine running.
Random& ToolMgr::Rand() {
    if (m_random) return *m_random;
    if (Engine* engine = Engine::Current()) return engine->Rand();
    return m_ownRandom;
}

Routines* ToolMgr::Scheduler() {
    if (m_routines) return m_routines;
    if (Engine* engine = Engine::Current()) return &engine->GetRoutines();
    return nullptr;
}

// Divides by 1000 until the amount is below 10^unitCount, then adds the suffix for the number of
// divisions. With unitCount 3, 1234567 becomes 1234.567, then 1.234567 after the second division,
// and prints as "1.23" followed by GetUnit(2).
std::string ToolMgr::ACNum(double num, bool getFloat, int unitCount) const {
    // The division loop below would never end on an infinite amount; a broken amount is shown, not hidden.
    if (!std::isfinite(num)) {
        Log::Warning(std::string("ACNum: the amount is ") + (std::isnan(num) ? "NaN" : "infinite"));
        if (std::isnan(num)) return "0";
        return num > 0 ? "∞" : "-∞";
    }
    double threshold = std::pow(10.0, unitCount);
    // A negative count so large that the power vanishes would also never end; no amount is below nothing.
    if (!(threshold > 0.0)) threshold = std::numeric_limits<double>::min();
    // Negative amounts also leave here, whatever their size, because the threshold is always
    // positive; they are never shortened.
    if (num < threshold) return NumberFormat::Fixed(num, getFloat ? 1 : 0);

    int unit = 0;
    do {
        num /= 1000.0;
        ++unit;
    } while (num >= threshold);

    int decimals = 2;
    if (num >= 100.0) {
        // From 100 up, one decimal at most, and only if the first decimal is not zero: 250.37
        // prints as "250.4", 250.04 as "250".
        const int firstDecimal = static_cast<int>((num - std::trunc(num)) * 10.0);
        decimals = firstDecimal > 0 ? 1 : 0;
    }
    std::string text = NumberFormat::Fixed(num, decimals);
    if (decimals > 0) text = TrimFraction(std::move(text));
    return text + GetUnit(unit);
}

// Units counts the divisions by 1000 and the table's ids start one lower, so 1 reads the row with
// id 0. Zero and counts at or above the row count give no suffix and skip the lookup, which would
// log a miss.
std::string ToolMgr::GetUnit(int Units) const {
    const IUnitSource& units = m_units ? *m_units : m_table;
    if (Units <= 0 || Units >= units.UnitRowCount()) return "";
    const std::string* part = units.UnitPart(Units - 1);
    return part ? *part : "";
}

// Minutes are not carried into hours: 125.9 gives "02:05" and 3725 gives "62:05". Only an exact
// zero shows the dashes; 0.4 gives "00:00".
std::string ToolMgr::GetTimeDesc(float second, bool containZero) const {
    if (second == 0.f && !containZero) return "--:--";
    // Truncated toward zero; NaN counts as 0 and beyond the integer range as its end.
    const int s = TruncateToRange<int>(second);
    const int minutes = s / 60;
    const int seconds = s % 60;
    std::string m = std::to_string(minutes);
    if (s < 600) m = "0" + m;
    std::string sec = std::to_string(seconds);
    if (seconds < 10) sec = "0" + sec;
    return m + ":" + sec;
}

// Colour names work here as well as hex codes. Text that cannot be read is logged and gives
// Color(0.f), so the caller gets no other sign of failure.
Color ToolMgr::HexToColor(std::string_view hex) const {
    Color color;
    if (ParseColor(hex, color)) return color;
    Log::Error("Hex " + std::string(hex) + " To Color Failed!");
    return Color(0.f);
}

// Gives six upper-case digits with no "#" and no alpha. HexToColor needs the "#" put in front to
// read the text back, as it takes text without one for a colour name.
std::string ToolMgr::ColorToHex(const Color& color) const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (float channel : {color.r, color.g, color.b}) {
        const int byte = ToByte(channel);
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 15]);
    }
    return text;
}

// A code that is not listed, zero and negative ones included, reads as "English".
std::string ToolMgr::GetLangDesc(int code) const {
    switch (code) {
        case 6:
            return "中文";
        case 9:
            return "Nederlands";
        case 14:
            return "Français";
        case 15:
            return "Deutsch";
        case 16:
            return "Ελληνικά";
        case 21:
            return "Italiano";
        case 22:
            return "日本語";
        case 23:
            return "한국의";
        case 28:
            return "Português (BR)";
        case 29:
            return "Português (PT)";
        case 30:
            return "Русский";
        case 31:
            return "Español (AL)";
        case 34:
            return "Español (ES)";
        case 37:
            return "Türk";
        case 38:
            return "Українська";
        default:
            return "English";
    }
}

int ToolMgr::Range(int min, int max) {
    return Rand().Range(min, max);
}

float ToolMgr::Range(float min, float max) {
    return Rand().Range(min, max);
}

// Both ends can be drawn: 1 and 3 ask for Range(1, 4), whose upper end is left out, and so give 1,
// 2 or 3.
int ToolMgr::RangeWithMax(int min, int max) {
    // max + 1 does not exist at the top of the integer range; there the top value itself is left out.
    if (max == std::numeric_limits<int>::max()) return Rand().Range(min, max);
    return Rand().Range(min, max + 1);
}

bool ToolMgr::RangeTrueOrFalse() {
    return Rand().Range(0.f, 1.f) >= 0.5f;
}

// The first two entries are the inclusive bounds, and further entries are ignored: {2, 6} draws
// from 2 to 6. A single entry is returned as it is, without using the generator.
int ToolMgr::RandomRange(const std::vector<int>& list) {
    if (list.empty()) {
        Log::Error("getrandom list is null");
        return 0;
    }
    if (list.size() == 1) return list[0];
    return RangeWithMax(list[0], list[1]);
}

RoutineHandle ToolMgr::DelayCallBack(std::function<void()> callback, float delayTime) {
    // Runs on the routine host of plain objects; a scheduler set for tests takes its place.
    if (m_routines) return m_routines->Start(CallAfter(std::move(callback), delayTime), "DelayCallBack");
    // With neither a set scheduler nor an engine the callback is dropped and the handle is empty,
    // so code that relies on the callback must not run that early.
    if (!Engine::Current()) {
        Log::Error("DelayCallBack: no routine scheduler; the callback will not run");
        return {};
    }
    return CoDelegator::StartRoutine(CallAfter(std::move(callback), delayTime), "DelayCallBack");
}

// The ends are returned exactly and not computed, because a float cannot hold every 64-bit
// difference. A NaN t gives a.
int64_t ToolMgr::Lerp(int64_t a, int64_t b, float t) const {
    if (!(t > 0.f)) return a;
    if (t >= 1.f) return b;
    // The difference wraps like the game's 64-bit arithmetic instead of overflowing.
    const int64_t diff = static_cast<int64_t>(static_cast<uint64_t>(b) - static_cast<uint64_t>(a));
    // The step is cut toward zero, so the result leans toward a: from 10 to 20 at 0.25 the step
    // 2.5 becomes 2 and gives 12, while from 20 to 10 it gives 18.
    const int64_t step = TruncateToRange<int64_t>(static_cast<float>(diff) * t);
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(step));
}

// The same steps as the 64-bit version, with the difference and the sum wrapping at 32 bits.
int ToolMgr::Lerp(int a, int b, float t) {
    if (!(t > 0.f)) return a;
    if (t >= 1.f) return b;
    const int32_t diff = static_cast<int32_t>(static_cast<uint32_t>(b) - static_cast<uint32_t>(a));
    const int32_t step = TruncateToRange<int32_t>(static_cast<float>(diff) * t);
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(step));
}

// A quadratic curve that mid pulls toward itself without the curve passing through it in general.
// A fractional count rounds up: 2.5 gives three points.
std::vector<Vec3> ToolMgr::Bezier(const Vec3& start, const Vec3& mid, const Vec3& end,
                                  float vertexCount) const {
    // An infinite count would never end the loop. A positive one guarantees at least the point for
    // i = 0, which points.back() below relies on.
    if (!(vertexCount > 0.f) || !std::isfinite(vertexCount)) {
        Log::Error("Bezier: the vertex count must be positive");
        return {};
    }
    std::vector<Vec3> points;
    const float step = 1.f / vertexCount;
    for (int i = 0; static_cast<float>(i) < vertexCount; ++i) {
        const float t = static_cast<float>(i) * step;
        const float u = 1.f - t;
        points.push_back(u * u * start + 2.f * u * t * mid + t * t * end);
    }
    // The loop stops short of t = 1, so the last point is moved onto end: with a count of 4 the
    // points lie at t = 0, 0.25 and 0.5, then at end. A count of 1 or less gives end alone.
    points.back() = end;
    return points;
}

// Sine goes to x and cosine to y, so the first point lies at +y from the center and the next ones
// turn toward +x. Four points with radius 1 are about (0,1), (1,0), (0,-1) and (-1,0) from the
// center.
std::vector<Vec2> ToolMgr::GetCirclePoint(const Vec2& center, float r, int count) const {
    std::vector<Vec2> points;
    if (count <= 0) return points;
    points.reserve(static_cast<size_t>(count));
    const float stepDegrees = 360.f / static_cast<float>(count);
    for (int k = 0; k < count; ++k) {
        const float a = static_cast<float>(k) * stepDegrees * kDegToRad;
        points.emplace_back(center.x + std::sin(a) * r, center.y + std::cos(a) * r);
    }
    return points;
}

std::optional<Vec3> ToolMgr::RayToPoint(const Vec2& screenPosition, float rayDistance,
                                        const std::string& layerName, const Camera& camera) const {
    // An unknown layer name gives an empty mask, which nothing is on.
    const uint32_t mask = Layers::Bit(Layers::NameToLayer(layerName));
    const std::optional<RaycastHit> hit =
        Physics::Raycast(camera.scene(), camera.ScreenPointToRay(screenPosition), rayDistance, mask);
    if (!hit) return std::nullopt;
    return hit->point;
}

// Turns the offset from centerPos by angle degrees, in the x-z plane when yAxis, else in x-y. The
// coordinate along the axis comes from centerPos, not pos1. At 90 degrees an offset along +x ends
// along +z or +y respectively.
Vec3 ToolMgr::GetRotPos(const Vec3& pos1, const Vec3& centerPos, float angle, bool yAxis) {
    const float a = angle * kDegToRad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float dx = pos1.x - centerPos.x;
    if (!yAxis) {
        const float dy = pos1.y - centerPos.y;
        return {dx * c - dy * s + centerPos.x, dx * s + dy * c + centerPos.y, centerPos.z};
    }
    const float dz = pos1.z - centerPos.z;
    return {dx * c - dz * s + centerPos.x, centerPos.y, dx * s + dz * c + centerPos.z};
}

// The result lies above 0 and up to 360, seen against the normal n. With a along x and b along y,
// n along +z gives 90, and n along -z gives -90 and so 270.
float ToolMgr::SignedAngleBetween(const Vec3& a, const Vec3& b, const Vec3& n) {
    // The unsigned angle; degenerate (zero-length) vectors count as 0 degrees apart.
    const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    float angle = 0.f;
    if (denominator >= 1e-15f)
        angle = std::acos(std::clamp(glm::dot(a, b) / denominator, -1.f, 1.f)) * math::kRad2Deg;
    const float sign = glm::dot(n, glm::cross(a, b)) >= 0.f ? 1.f : -1.f;
    float value = angle * sign;
    // Zero is lifted too, so vectors in the same direction, and zero-length ones, give 360 and
    // never 0.
    if (value <= 0.f) value += 360.f;
    return value;
}

void ToolMgr::ShowRate() {
    RatePlugin::ShowRate();
    Log::Info("Show Rate");
}

}  // namespace fry
