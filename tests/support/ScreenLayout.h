// Checks of where things stand on the screen: rectangles in screen pixels, for layout tests on the real
// templates.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace fry::test {

inline std::string Describe(const UIRect& r) {
    return "[" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + "] .. [" +
           std::to_string(r.max.x) + ", " + std::to_string(r.max.y) + "]";
}

// The element's rectangle on screen (pixels, origin bottom-left), as of the last layout.
inline UIRect ScreenRectOf(const GameObject& go) {
    const auto* rect = go.GetComponent<RectTransform>();
    return rect ? rect->ScreenRect() : UIRect{};
}

// Wholly on a width x height screen, within slack pixels.
inline ::testing::AssertionResult InsideScreen(const UIRect& r, int width, int height, float slack = 0.5f) {
    if (r.min.x >= -slack && r.min.y >= -slack && r.max.x <= float(width) + slack &&
        r.max.y <= float(height) + slack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << Describe(r) << " is not inside the " << width << "x" << height << " screen";
}

// Sharing more than a sliver of area (edges touching is not overlapping).
inline bool Overlap(const UIRect& a, const UIRect& b, float slack = 0.5f) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > slack &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > slack;
}

inline ::testing::AssertionResult Apart(const UIRect& a, const UIRect& b) {
    if (!Overlap(a, b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Describe(a) << " overlaps " << Describe(b);
}

}  // namespace fry::test
