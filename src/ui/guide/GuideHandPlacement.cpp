// Where the first-run guide's hand stands so that it points at its target without covering it.
#include "ui/guide/GuideHandPlacement.h"

#include <algorithm>

namespace fry {

GuideHandPose GuideHandPlacement::Place(const UIRect& target, Vec2 screenSize, Vec2 handSize) {
    GuideHandPose pose;
    const float reach = handSize.y * (1.f + kBobShare);
    const float roomBelow = target.min.y;
    const float roomAbove = screenSize.y - target.max.y;
    // Below when it fits; otherwise wherever there is more room.
    pose.fromAbove = roomBelow < reach && roomAbove > roomBelow;
    pose.tip.y = pose.fromAbove ? target.max.y : target.min.y;

    // Upright the hand reaches kTipX of its width left of the tip and the rest right; turned over, the
    // other way round.
    const float left = handSize.x * (pose.fromAbove ? 1.f - kTipX : kTipX);
    const float right = handSize.x - left;
    float x = target.Center().x;
    if (left + right <= screenSize.x) x = std::clamp(x, left, screenSize.x - right);
    pose.tip.x = std::clamp(x, target.min.x, target.max.x);
    return pose;
}

}  // namespace fry
