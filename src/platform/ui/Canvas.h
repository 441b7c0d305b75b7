// A canvas: the root of a tree of interface elements, drawn over the screen or as a panel in the world.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

namespace fry {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// A graphic as the last layout saw it: what the hit test needs.
struct CanvasGraphic {
    Graphic* graphic = nullptr;
    ObjectHandle object;  // to tell whether the graphic is still there
    Mat4 localToWorld{1.f};
    UIRect rect;          // the graphic's rectangle in its own units
    Vec2 boundsMin{0.f};  // drawn geometry in the canvas's plane (screen pixels on a screen canvas)
    Vec2 boundsMax{0.f};
    int depth = -1;  // drawing depth, worked out when a hit test first needs it
    uint64_t registration = 0;
    bool raycastable = false;  // a raycast target not under a group that lets rays through
};

// A screen canvas (ScreenSpaceOverlay) is laid out for a reference width of 750 units, scaled by the screen
// width: its rectangle is 750 units wide and as tall as the screen's aspect makes it, so a 750x1334 layout
// fills a 540x960 screen (factor 0.72) and a 1080x2340 one (factor 1.44). Its object's transform is placed
// by the interface system: world units under it are screen pixels. A world canvas (WorldSpace) keeps its own
// transform, whose scale turns its units into metres, and its RectTransform gives its size.
// A canvas below another is a nested canvas: it is laid out as an element of its parent but drawn in a list
// of its own, ordered by its own sortingOrder.
class Canvas : public UIBehaviour {
public:
    static constexpr float kReferenceWidth = 750.f;

    Canvas() : UIBehaviour(Kind::Canvas) {}

    // Template fields.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;     // screen lists draw in increasing order; the hit test prefers higher orders
    bool faceCamera = false;  // world canvases: turned each frame to face the main camera
    float dynamicPixelsPerUnit = 1.f;  // world canvases: raster pixels per unit for their text

    static float ScaleFactorFor(int screenWidth) {
        return float(screenWidth > 0 ? screenWidth : 1) / kReferenceWidth;
    }
    // Screen pixels per unit for a screen canvas (as of the last layout), 1 for a world canvas.
    float ScaleFactor() const { return m_scaleFactor; }
    // The canvas's rectangle in its own units, as of the last layout.
    const UIRect& Rect() const { return m_rect; }
    // The outermost enabled canvas above this one (this one when it has none).
    Canvas* RootCanvas() const;
    bool IsRootCanvas() const { return RootCanvas() == this; }
    // Screen size of the last layout.
    Vec2 ScreenSize() const { return m_screenSize; }

    // The graphics drawn by this canvas in drawing order, as of the last layout; their depths filled in.
    const std::vector<CanvasGraphic>& Graphics();
    uint64_t NextRegistration() { return ++m_registrations; }

private:
    friend class UISystem;
    SceneList ListedAs() const final { return SceneList::Canvas; }

    std::vector<CanvasGraphic> m_graphics;
    bool m_depthsValid = false;
    UIRect m_rect;
    float m_scaleFactor = 1.f;
    Vec2 m_screenSize{0.f};
    uint64_t m_registrations = 0;
};

}  // namespace fry
