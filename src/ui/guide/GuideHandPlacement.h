// Where the first-run guide's hand stands so that it points at its target without covering it.
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace fry {

// The hand's fingertip and which way it points, in screen pixels (origin bottom-left).
struct GuideHandPose {
    Vec2 tip{0.f};
    bool fromAbove = false;  // turned over: the hand hangs above the target and points down at it
};

// The hand points up at the middle of the target's bottom edge and hangs below it, so the target's texts (a
// price, a mission's progress) stay readable. When the hand would not fit between that edge and the screen's
// bottom (the mission cards sit on it), it turns over and points down at the top edge instead. Sideways the
// fingertip moves off the middle only as far as keeps the whole hand on screen, and never past the target.
class GuideHandPlacement {
public:
    // The hand's size in pixels upright; its fingertip is kTipX of its width from the left, at its top.
    static constexpr float kTipX = 0.38f;
    // Room kept for the hand's bobbing beyond its own height, as a share of that height.
    static constexpr float kBobShare = 0.25f;

    static GuideHandPose Place(const UIRect& target, Vec2 screenSize, Vec2 handSize);
};

}  // namespace fry
