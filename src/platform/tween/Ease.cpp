// The easing curves.
#include "platform/tween/Ease.h"

#include <cmath>

namespace fry {

namespace {
constexpr float kBack = 1.70158f;  // the usual overshoot: about 10% past the end
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

float ApplyEase(Ease ease, float t) {
    // Exact ends, so that a finished tween lands on its end value whatever the curve's rounding.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    const float u = 1.f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.f - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.f - u * u * u;
        case Ease::OutBack:
            return 1.f + (kBack + 1.f) * (t - 1.f) * (t - 1.f) * (t - 1.f) + kBack * (t - 1.f) * (t - 1.f);
        case Ease::InBack:
            return (kBack + 1.f) * t * t * t - kBack * t * t;
        case Ease::InOutSine:
            return 0.5f * (1.f - std::cos(kPi * t));
    }
    return t;
}

}  // namespace fry
