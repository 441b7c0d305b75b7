// The easing curves of tweens: how progress in time maps to progress in value.
#pragma once

namespace fry {

enum class Ease {
    Linear,
    InQuad,     // t²
    OutQuad,    // 1-(1-t)²; the default of every tween
    InOutQuad,  // 2t² up to the middle, 1-2(1-t)² after it
    InCubic,
    OutCubic,
    OutBack,  // overshoots the end a little, then settles: panels popping in
    InBack,   // pulls back a little first: panels leaving
    InOutSine,
};

// The eased value of time progress t; t is clamped to [0, 1] and the ends map exactly to 0 and 1.
float ApplyEase(Ease ease, float t);

}  // namespace fry
