// An interface element's rectangle and its placement in the parent's rectangle.
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

namespace fry {

// Turns anchors, pivot and offsets into a rectangle around the pivot plus the pivot's place in the
// parent, and keeps the transform in step with it. ApplyLayout writes the placement to the
// transform and remembers what it left there, so its next call can tell a moved transform from a
// changed field. The corner and screen queries read the rectangle of the last layout together with
// the current transform, so changed fields show in them only after another ApplyLayout.
RectTransform::Placement RectTransform::Compute(const UIRect& parentRect, Vec2 aMin, Vec2 aMax, Vec2 pivot,
                                                Vec2 anchoredPosition, Vec2 sizeDelta) {
    const Vec2 parentSize = parentRect.Size();
    const Vec2 lo = parentRect.min + aMin * parentSize;
    const Vec2 hi = parentRect.min + aMax * parentSize;
    // A parent 200 wide with anchors 0 and 1 and a sizeDelta of -20 gives 180; with pivot 0.5 the
    // rectangle then runs from -90 to 90.
    const Vec2 size = (hi - lo) + sizeDelta;
    Placement p;
    p.localPosition = lo + (hi - lo) * pivot + anchoredPosition;
    p.rect.min = -pivot * size;
    p.rect.max = (Vec2(1.f) - pivot) * size;
    return p;
}

void RectTransform::Awake() {
    // The placement the object was made with is the starting point: a move of the transform after this
    // (a window put at its opening place) counts as a move.
    m_writtenLocal = Vec2(transform().LocalPosition());
    m_writtenAnchored = anchoredPosition;
    m_synced = true;
}

const UIRect& RectTransform::ApplyLayout(const UIRect& parentRect) {
    const Vec3 local = transform().LocalPosition();
    // If both the field and the transform changed since the last layout, the field wins and the
    // move is overwritten below.
    if (m_synced && anchoredPosition == m_writtenAnchored && Vec2(local) != m_writtenLocal) {
        // Computed with a zero offset, the placement is the anchors' reference point: a pivot
        // moved to x = 30 with the reference at 10 becomes an anchoredPosition of 20.
        const Placement at = Compute(parentRect, anchorMin, anchorMax, pivot, Vec2(0.f), sizeDelta);
        anchoredPosition = Vec2(local) - at.localPosition;
    }
    const Placement p = Compute(parentRect, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
    m_rect = p.rect;
    if (Vec2(local) != p.localPosition) transform().SetLocalPosition(Vec3(p.localPosition, local.z));
    // Read back from the transform, so the next comparison is with the value it really holds.
    m_writtenLocal = Vec2(transform().LocalPosition());
    m_writtenAnchored = anchoredPosition;
    m_synced = true;
    return m_rect;
}

void RectTransform::SetStretch() {
    anchorMin = Vec2(0.f);
    anchorMax = Vec2(1.f);
    sizeDelta = Vec2(0.f);
    anchoredPosition = Vec2(0.f);
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    const Mat4& m = transform().LocalToWorldMatrix();
    const Vec2 c[4] = {m_rect.min, {m_rect.min.x, m_rect.max.y}, m_rect.max, {m_rect.max.x, m_rect.min.y}};
    for (int i = 0; i < 4; ++i)
        corners[i] = Vec3(m * Vec4(c[i], 0.f, 1.f));
}

UIRect RectTransform::ScreenRect() const {
    Vec3 corners[4];
    GetWorldCorners(corners);
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    const Camera* cam = root && root->renderMode == RenderMode::WorldSpace ? Camera::Main(scene()) : nullptr;
    UIRect r;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = cam ? Vec2(cam->WorldToScreenPoint(corners[i])) : Vec2(corners[i]);
        // The first corner seeds the box; starting from the zero rectangle would stretch it to the
        // screen's origin.
        r.min = i == 0 ? p : glm::min(r.min, p);
        r.max = i == 0 ? p : glm::max(r.max, p);
    }
    return r;
}

}  // namespace fry
