// An interface element's rectangle: anchors in the parent's rectangle, pivot, anchored position and size.
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/UIBehaviour.h"

namespace fry {

// A rectangle in some element's local units, y up.
struct UIRect {
    Vec2 min{0.f};
    Vec2 max{0.f};
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const UIRect&) const = default;
};

// The element's rectangle lives around its pivot, which is the object's transform origin, so the transform's
// local position is the pivot's place in the parent's local units (the parent's pivot at 0). The interface
// system lays every element out top-down each frame (input step and drawing) and keeps the two in step:
// anchoredPosition places the pivot relative to the anchors; when code or a tween moved the transform
// instead (and left anchoredPosition alone), the new place is taken into anchoredPosition.
class RectTransform : public UIBehaviour {
public:
    RectTransform() : UIBehaviour(Kind::RectTransform) {}

    // Template fields. Anchors and pivot are fractions of the parent's rectangle and of this one.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.f, 0.f};  // pivot relative to the anchors' reference point
    Vec2 sizeDelta{100.f, 100.f};     // size beyond the anchors' span (the whole size when they meet)

    // As of the last layout: the rectangle in this object's local units, around the pivot.
    const UIRect& Rect() const { return m_rect; }
    Vec2 Size() const { return m_rect.Size(); }
    // World corners (bottom-left, top-left, top-right, bottom-right). On a screen canvas world units are
    // screen pixels; on a world canvas they are metres.
    void GetWorldCorners(Vec3 corners[4]) const;
    // The bounding box of the corners in screen pixels (origin bottom-left); world canvases go through the
    // main camera.
    UIRect ScreenRect() const;

    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchors at the parent's corners, no margins: fills the parent.
    void SetStretch();

    struct Placement {
        UIRect rect;         // around the pivot
        Vec2 localPosition;  // of the pivot in the parent's units
    };
    static Placement Compute(const UIRect& parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                             Vec2 anchoredPosition, Vec2 sizeDelta);
    // Lays this element out in its parent's rectangle (in the parent's local units) and writes the
    // transform's local x and y. The interface system calls it top-down; call it after changing fields when
    // the rectangle is needed before the next layout.
    const UIRect& ApplyLayout(const UIRect& parentRect);

protected:
    void Awake() override;

private:
    friend class UISystem;
    void SetRectDirect(const UIRect& r) { m_rect = r; }

    UIRect m_rect;
    Vec2 m_writtenLocal{0.f};     // the local x, y the last layout left on the transform
    Vec2 m_writtenAnchored{0.f};  // anchoredPosition as of then
    bool m_synced = false;
};

}  // namespace fry
