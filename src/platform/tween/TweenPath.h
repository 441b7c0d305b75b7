// A smooth curve through a list of points, walked at constant speed: the track of path tweens.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace fry {

// A uniform Catmull-Rom curve through every point in order. The open ends are extended by reflection (a
// virtual point 2*p0-p1 before the first, 2*pn-pn-1 after the last), and the arc length is measured with
// kSamplesPerSegment straight pieces per segment, so that a fraction of the length maps to a point.
class TweenPath {
public:
    static constexpr int kSamplesPerSegment = 10;

    TweenPath() = default;
    explicit TweenPath(std::vector<Vec3> points);

    // The point at that fraction of the measured length; 0 is exactly the first point, 1 exactly the last.
    // Fractions outside [0, 1] are clamped.
    Vec3 PointAt(float fraction) const;
    float Length() const { return m_lengths.empty() ? 0.f : m_lengths.back(); }
    int SegmentCount() const { return m_points.size() < 2 ? 0 : static_cast<int>(m_points.size()) - 1; }

private:
    // Point on segment i (from point i to point i+1) at curve parameter u in [0, 1].
    Vec3 CurvePoint(int segment, float u) const;

    std::vector<Vec3> m_points;
    std::vector<float> m_lengths;  // arc length from the start to each sample, kSamplesPerSegment per segment
};

}  // namespace fry
