// Animation clips: sampling their curves and finding the events a step of time passes.
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace fry {

Vec3 AnimationCurve::Sample(float time) const {
    if (keys.empty()) return Vec3(0.f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`; the one before it starts the segment. Keys of equal time make a jump.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.f) return b.value;
    return glm::mix(a.value, b.value, (time - a.time) / span);
}

float AnimationClip::LocalTime(double elapsed) const {
    if (elapsed <= 0.0) return 0.f;
    if (!loop) return static_cast<float>(std::min(elapsed, static_cast<double>(duration)));
    return static_cast<float>(std::fmod(elapsed, static_cast<double>(duration)));
}

bool AnimationClip::CollectEvents(double from, double to, bool includeFrom,
                                  std::vector<const AnimationEvent*>& out) const {
    if (events.empty() || !(to >= from)) return true;
    const auto met = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
    if (!loop) {
        for (const AnimationEvent& e : events)
            if (met(e.time)) out.push_back(&e);
        return true;
    }
    const double length = duration;
    bool whole = true;
    if ((to - from) / length > kMaxLoopsPerStep) {
        from = to - kMaxLoopsPerStep * length;
        includeFrom = false;
        whole = false;
    }
    // Loop k covers [k * length, (k + 1) * length]; an event at the very end of a loop is met at the same
    // moment as one at the start of the next.
    for (double k = std::floor(from / length); k * length <= to; k += 1.0)
        for (const AnimationEvent& e : events)
            if (met(k * length + e.time)) out.push_back(&e);
    return whole;
}

}  // namespace fry
