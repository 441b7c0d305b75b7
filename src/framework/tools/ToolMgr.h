// The game's toolbox: money and count-down texts, colour parsing, random picks, curves and small geometry.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/Singleton.h"
#include "framework/tools/RefUnitsSource.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/routine/Routines.h"

namespace fry {

class Camera;

class ToolMgr : public Singleton<ToolMgr> {
public:
    ToolMgr() = default;

    // Where the unit suffixes come from instead of the units reference table (tests, tools); null: the table.
    void SetUnitSource(const IUnitSource* source) { m_units = source; }
    // The random source and routine scheduler to use instead of the engine's (tests, tools); null: the
    // engine's.
    void SetRandom(Random* random) { m_random = random; }
    void SetRoutines(Routines* routines) { m_routines = routines; }

    // The abbreviated money text: below 10^unitCount the plain number ("#0", or "#0.0" with getFloat);
    // above it the number divided by 1000 per unit step until it is below 10^unitCount, with two decimals
    // under 100, else one when its first decimal is not 0, trailing zeros trimmed, then the step's suffix.
    // 1234 gives "1.23" + suffix 1, 999960 gives "1000" + suffix 1. The game always passes false and 3.
    std::string ACNum(double num, bool getFloat, int unitCount) const;
    // The suffix for a unit step: row Units − 1 of the units table, when 0 < Units < row count; else "".
    std::string GetUnit(int Units) const;
    // "mm:ss" from whole seconds (minutes may grow past two digits); 0 without containZero gives "--:--".
    std::string GetTimeDesc(float second, bool containZero) const;
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name; otherwise an error and transparent black.
    Color HexToColor(std::string_view hex) const;
    // "RRGGBB", upper case, without "#".
    std::string ColorToHex(const Color& color) const;
    // The display name of a platform language code; unknown codes give "English".
    std::string GetLangDesc(int code) const;

    // Uniform integer in [min, max).
    int Range(int min, int max);
    // Uniform integer in [min, max].
    int RangeWithMax(int min, int max);
    // Uniform float between min and max.
    float Range(float min, float max);
    bool RangeTrueOrFalse();
    // A uniform integer between list[0] and list[1], both included; one element gives itself.
    int RandomRange(const std::vector<int>& list);
    // Takes a uniformly chosen element out of the list.
    template <class T>
    T RandomAndRemove(std::vector<T>& list) {
        if (list.empty()) {
            Log::Error("getrandom list is null");
            return T{};
        }
        const int index = Rand().Range(0, static_cast<int>(list.size()));
        T picked = std::move(list[static_cast<size_t>(index)]);
        list.erase(list.begin() + index);
        return picked;
    }
    // An element chosen with probability proportional to its weight.
    template <class T>
    T RandomWithWeight(const std::vector<T>& list, const std::vector<int>& weightList) {
        if (list.empty()) {
            Log::Error("getrandom list is null");
            return T{};
        }
        if (list.size() == 1) return list.front();
        if (list.size() != weightList.size()) {
            Log::Error("list and weight count is unique");
            return list.front();
        }
        int64_t sum = 0;
        for (int w : weightList)
            sum += w;
        const int r = Rand().Range(0, static_cast<int>(std::clamp<int64_t>(sum, 0, INT32_MAX)));
        int64_t running = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            running += weightList[i];
            if (r < running) return list[i];
        }
        Log::Warning("RandomWithWeight: the weights add up to nothing; no element chosen");
        return T{};
    }

    // Runs callback once after delayTime seconds of game time, as a delayed routine.
    RoutineHandle DelayCallBack(std::function<void()> callback, float delayTime);

    // a + (b − a)·t, the product taken in 32-bit float and truncated; t ≤ 0 or NaN gives a, t ≥ 1 gives b.
    int64_t Lerp(int64_t a, int64_t b, float t) const;
    static int Lerp(int a, int b, float t);
    // vertexCount points of the quadratic curve start → mid → end at t = i / vertexCount, the last replaced
    // by end itself. A vertexCount that is not positive gives no points (logged).
    std::vector<Vec3> Bezier(const Vec3& start, const Vec3& mid, const Vec3& end, float vertexCount) const;
    // count points on a circle, the first straight above the centre, then clockwise.
    std::vector<Vec2> GetCirclePoint(const Vec2& center, float r, int count) const;
    // Where a ray from the camera through a screen position (pixels) first hits a collider of the named layer
    // within rayDistance; nothing without a hit.
    std::optional<Vec3> RayToPoint(const Vec2& screenPosition, float rayDistance,
                                   const std::string& layerName, const Camera& camera) const;
    // pos1 turned by angle degrees about centerPos in the x–y plane (yAxis false) or the x–z plane (true);
    // the coordinate along the axis is the centre's.
    static Vec3 GetRotPos(const Vec3& pos1, const Vec3& centerPos, float angle, bool yAxis);
    // The angle from a to b about n in (0, 360]; the same direction gives 360.
    static float SignedAngleBetween(const Vec3& a, const Vec3& b, const Vec3& n);
    // Asks the platform's store-rating prompt.
    void ShowRate();

private:
    Random& Rand();
    Routines* Scheduler();

    const IUnitSource* m_units = nullptr;
    RefUnitsSource m_table;
    Random* m_random = nullptr;
    Routines* m_routines = nullptr;
    Random m_ownRandom;  // only when there is neither an engine nor a set source (tools)
};

}  // namespace fry
