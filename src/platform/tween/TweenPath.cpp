// Catmull-Rom path curves and their arc-length table.
#include "platform/tween/TweenPath.h"

#include <algorithm>

namespace fry {

// Fewer than two points leave the table empty and the length zero. Otherwise neighbouring segments
// share the sample at their join, so sample k of segment s has index s * kSamplesPerSegment + k:
// three points give two segments and 21 entries.
TweenPath::TweenPath(std::vector<Vec3> points) : m_points(std::move(points)) {
    const int segments = SegmentCount();
    if (segments == 0) return;
    m_lengths.reserve(static_cast<size_t>(segments * kSamplesPerSegment + 1));
    m_lengths.push_back(0.f);
    Vec3 previous = m_points.front();
    for (int s = 0; s < segments; ++s) {
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const Vec3 p = CurvePoint(s, static_cast<float>(k) / kSamplesPerSegment);
            m_lengths.push_back(m_lengths.back() + glm::length(p - previous));
            previous = p;
        }
    }
}

Vec3 TweenPath::CurvePoint(int segment, float u) const {
    const int last = static_cast<int>(m_points.size()) - 1;
    const Vec3& p1 = m_points[static_cast<size_t>(segment)];
    const Vec3& p2 = m_points[static_cast<size_t>(segment + 1)];
    // A reflected neighbour makes the curve leave the open end straight towards the next point.
    // With only two points both neighbours are reflected, the u2 and u3 terms cancel, and the
    // curve is a straight line.
    const Vec3 p0 = segment > 0 ? m_points[static_cast<size_t>(segment - 1)] : 2.f * p1 - p2;
    const Vec3 p3 = segment + 1 < last ? m_points[static_cast<size_t>(segment + 2)] : 2.f * p2 - p1;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.f * p1 + (p2 - p0) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * u3);
}

Vec3 TweenPath::PointAt(float fraction) const {
    if (m_points.empty()) return Vec3(0.f);
    // The negated comparison also sends a NaN fraction to the first point.
    if (m_points.size() == 1 || !(fraction > 0.f)) return m_points.front();
    if (fraction >= 1.f) return m_points.back();
    const float total = Length();
    if (total <= 0.f) return m_points.back();  // every point in one place
    const float target = fraction * total;
    // The first sample at or past the target length; the target lies between it and the one before.
    const auto it = std::lower_bound(m_lengths.begin() + 1, m_lengths.end(), target);
    // The search began at the second entry, so hi is at least 1 and lo cannot fall below zero.
    const size_t hi =
        it == m_lengths.end() ? m_lengths.size() - 1 : static_cast<size_t>(it - m_lengths.begin());
    const size_t lo = hi - 1;
    const float piece = m_lengths[hi] - m_lengths[lo];
    // Repeated points give pieces of no length, which must not be divided by.
    const float within = piece > 0.f ? (target - m_lengths[lo]) / piece : 0.f;
    // The sample index is turned back into a segment and its parameter: lo = 13 with within = 0.5
    // gives segment 1 and u = (3 + 0.5) / 10 = 0.35.
    const int segment = static_cast<int>(lo) / kSamplesPerSegment;
    const float u =
        (static_cast<float>(static_cast<int>(lo) % kSamplesPerSegment) + within) / kSamplesPerSegment;
    return CurvePoint(segment, u);
}

}  // namespace fry
