// Animation clips: sampling their curves and finding the events a step of time passes.
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace fry {

size_t AnimationCurve::Segment(float time, uint32_t& hint) const {
    const auto holds = [&](size_t i) {
        return i + 1 < keys.size() && keys[i].time <= time && time < keys[i + 1].time;
    };
    if (holds(hint)) return hint;
    if (holds(size_t{hint} + 1)) return ++hint;
    // The first key after `time`; the one before it starts the segment. Keys of equal time make a jump.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const CurveKey& k) { return t < k.time; });
    const auto i = static_cast<size_t>(next - keys.begin()) - 1;
    hint = static_cast<uint32_t>(i);
    return i;
}

Vec3 AnimationCurve::Sample(float time) const {
    uint32_t segment = 0;
    return Sample(time, segment);
}

Vec3 AnimationCurve::Sample(float time, uint32_t& segment) const {
    if (keys.empty()) return Vec3(0.f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const size_t i = Segment(time, segment);
    const CurveKey& a = keys[i];
    const CurveKey& b = keys[i + 1];
    const float span = b.time - a.time;
    if (span <= 0.f) return b.value;
    return glm::mix(a.value, b.value, (time - a.time) / span);
}

void AnimationCurve::PrepareRotations() const {
    keyRotations.clear();
    turns.clear();
    for (const CurveKey& k : keys)
        keyRotations.push_back(math::QuatFromEuler(k.value));
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const Vec3 d = keys[i + 1].value - keys[i].value;
        const int changed = (d.x != 0.f) + (d.y != 0.f) + (d.z != 0.f);
        const float turn = std::abs(d.x) + std::abs(d.y) + std::abs(d.z);
        Turn t;
        // One angle turning about a fixed axis (the others stay put on either side of it in the z, x, y
        // order): the even turn between the two rotations is exactly that, while it is under half a turn.
        t.direct = changed <= 1 && turn < 180.f;
        if (t.direct) {
            const float cosine = std::clamp(glm::dot(keyRotations[i], keyRotations[i + 1]), -1.f, 1.f);
            t.angle = cosine < 0.9995f ? std::acos(cosine) : 0.f;
            t.invSin = t.angle > 0.f ? 1.f / std::sin(t.angle) : 0.f;
        }
        turns.push_back(t);
    }
}

Quat AnimationCurve::SampleRotation(float time) const {
    uint32_t segment = 0;
    return SampleRotation(time, segment);
}

Quat AnimationCurve::SampleRotation(float time, uint32_t& segment) const {
    if (keys.empty()) return Quat(1.f, 0.f, 0.f, 0.f);
    if (keyRotations.size() != keys.size()) PrepareRotations();
    if (time <= keys.front().time) return keyRotations.front();
    if (time >= keys.back().time) return keyRotations.back();
    const size_t i = Segment(time, segment);
    const CurveKey& a = keys[i];
    const CurveKey& b = keys[i + 1];
    const float span = b.time - a.time;
    if (span <= 0.f) return keyRotations[i + 1];
    const float u = (time - a.time) / span;
    const Turn& turn = turns[i];
    if (!turn.direct) return math::QuatFromEuler(glm::mix(a.value, b.value, u));
    const Quat& qa = keyRotations[i];
    const Quat& qb = keyRotations[i + 1];
    float wa = 1.f - u;
    float wb = u;
    if (turn.angle > 0.f) {
        wa = std::sin(wa * turn.angle) * turn.invSin;
        wb = std::sin(wb * turn.angle) * turn.invSin;
    }
    return glm::normalize(
        Quat(wa * qa.w + wb * qb.w, wa * qa.x + wb * qb.x, wa * qa.y + wb * qb.y, wa * qa.z + wb * qb.z));
}

bool AnimationCurve::Constant() const {
    if (m_constant < 0)
        m_constant = std::all_of(keys.begin(), keys.end(),
                                 [this](const CurveKey& k) { return k.value == keys.front().value; });
    return m_constant > 0;
}

bool AnimationClip::Moves() const {
    if (m_moves < 0)
        m_moves =
            std::any_of(curves.begin(), curves.end(), [](const AnimationCurve& c) { return !c.Constant(); });
    return m_moves > 0;
}

float AnimationClip::LocalTime(double elapsed) const {
    double loopStart = 0.0;
    return LocalTime(elapsed, loopStart);
}

float AnimationClip::LocalTime(double elapsed, double& loopStart) const {
    if (elapsed <= 0.0) return 0.f;
    const double length = duration;
    if (!loop) return static_cast<float>(std::min(elapsed, length));
    // fmod's own result without its bit-by-bit loop: the clip's length has at most 24 significant bits, so
    // a whole number of loops below 2^29 times it is exact in a double, and so is the difference from an
    // elapsed time inside the loop after it (the two are within a factor of two).
    if (const double rest = elapsed - loopStart; rest >= 0.0 && rest < length)
        return static_cast<float>(rest);
    const double loops = std::floor(elapsed / length);
    if (!(loops < kExactLoops)) {
        loopStart = 0.0;
        return static_cast<float>(std::fmod(elapsed, length));
    }
    // Should the quotient round up to a whole loop the time has not reached, the rest comes out negative and
    // one loop is given back; it never rounds down.
    double start = loops * length;
    if (elapsed - start < 0.0) start -= length;
    loopStart = start;
    return static_cast<float>(elapsed - start);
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
