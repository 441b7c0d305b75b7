// Keeps a panel floating in the world readable at the screen's sides.
#include "ui/panels/ScreenEdgeFit.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"

namespace fry {

ScreenEdgeFit::Fit ScreenEdgeFit::FitOnScreen(const UIRect& rect, float screenWidth) {
    Fit fit;
    const float width = rect.Size().x;
    if (!(width > 0.f) || width > screenWidth) return fit;
    const float middle = rect.Center().x;
    if (middle < 0.f || middle > screenWidth) {
        fit.hidden = true;
        return fit;
    }
    if (rect.min.x < 0.f)
        fit.slide = -rect.min.x;
    else if (rect.max.x > screenWidth)
        fit.slide = screenWidth - rect.max.x;
    return fit;
}

RectTransform* ScreenEdgeFit::Rect() {
    const uint64_t seen = scene().DestroyCount();
    if (seen == m_rectSeen) return m_rect;
    m_rectSeen = seen;
    // Something somewhere was destroyed: the kept rectangle still stands while it is still one of this
    // object's own, undestroyed (known by pointer and creation index, so a new component in a freed one's
    // memory is not taken for it). Only otherwise is it searched for by type.
    if (m_rect) {
        for (const auto& c : gameObject().Components())
            if (c.get() == m_rect && c->CreationIndex() == m_rectIndex && !c->IsDestroyed()) return m_rect;
    }
    m_rect = gameObject().GetComponent<RectTransform>();
    m_rectIndex = m_rect ? m_rect->CreationIndex() : 0;
    return m_rect;
}

void ScreenEdgeFit::LateUpdate() {
    RectTransform* rect = Rect();
    const Camera* camera = Camera::Main(scene());
    if (!rect || !camera || camera->PixelWidth() <= 0) return;
    if (!m_havePivot) {
        m_pivot = rect->pivot;
        m_havePivot = true;
    }
    const Transform& t = transform();
    const Vec2 size = rect->sizeDelta;
    const Placing& last = m_placed;
    if (m_havePlaced && camera->CreationIndex() == m_cameraSeen && t.WorldVersion() == m_version &&
        camera->fieldOfView == last.fieldOfView && camera->nearClipPlane == last.nearClipPlane &&
        camera->farClipPlane == last.farClipPlane && camera->PixelHeight() == last.screenHeight &&
        camera->PixelWidth() == last.screenWidth && size == last.size && rect->pivot == last.pivot) {
        // The panel has not moved; a camera set again where it stood (its matrix worked out once for
        // every panel) has not moved either.
        const Transform& view = camera->transform();
        if (view.WorldVersion() == m_cameraVersion) return;
        if (view.LocalToWorldMatrix() == last.cameraWorld) {
            m_cameraVersion = view.WorldVersion();
            return;
        }
    }
    const Placing placing{camera->transform().LocalToWorldMatrix(),
                          camera->fieldOfView,
                          camera->nearClipPlane,
                          camera->farClipPlane,
                          camera->PixelHeight(),
                          t.LocalToWorldMatrix(),
                          size,
                          rect->pivot,
                          camera->PixelWidth()};
    // Read with both matrices worked out: a move from here on moves the versions on.
    m_cameraSeen = camera->CreationIndex();
    m_cameraVersion = camera->transform().WorldVersion();
    m_version = t.WorldVersion();
    if (m_havePlaced && placing == m_placed) return;
    const Vec3 at = t.Position();
    const Vec3 scale = t.LossyScale();
    // The panel's rectangle on screen as its template lays it around its place, turned to the camera as
    // its canvas is.
    const Quat facing = camera->transform().Rotation();
    const Vec3 right = facing * Vec3(1.f, 0.f, 0.f);
    const Vec3 up = facing * Vec3(0.f, 1.f, 0.f);
    const Vec2 low = -m_pivot * size;
    const Vec2 high = (Vec2(1.f) - m_pivot) * size;
    UIRect onScreen;
    bool first = true;
    for (const Vec2 corner : {low, Vec2(low.x, high.y), high, Vec2(high.x, low.y)}) {
        const Vec3 p =
            camera->WorldToScreenPoint(at + right * (corner.x * scale.x) + up * (corner.y * scale.y));
        if (p.z <= 0.f) return;  // behind the camera: nothing to fit
        onScreen.min = first ? Vec2(p) : glm::min(onScreen.min, Vec2(p));
        onScreen.max = first ? Vec2(p) : glm::max(onScreen.max, Vec2(p));
        first = false;
    }
    const Fit fit = FitOnScreen(onScreen, static_cast<float>(camera->PixelWidth()));
    SetHidden(fit.hidden);

    // The slide moves the rectangle around the panel's place (its pivot), never the place itself: whatever
    // reads or moves the panel's position sees where it belongs.
    Vec2 pivot = m_pivot;
    m_slide = 0.f;
    const float perMetre = camera->WorldToScreenPoint(at + right).x - camera->WorldToScreenPoint(at).x;
    if (fit.slide != 0.f && perMetre > 1e-4f && size.x > 0.f && std::abs(scale.x) > 1e-6f) {
        pivot.x -= fit.slide / perMetre / scale.x / size.x;
        m_slide = fit.slide;
    }
    if (rect->pivot != pivot) rect->pivot = pivot;
    m_placed = placing;
    m_placed.pivot = rect->pivot;
    m_havePlaced = true;
}

void ScreenEdgeFit::OnDisable() {
    // Back as its template lays it out, and shown, so nothing of the fit outlives the component.
    if (RectTransform* rect = Rect(); rect && m_havePivot) rect->pivot = m_pivot;
    SetHidden(false);
    m_havePivot = false;
    m_havePlaced = false;
    m_slide = 0.f;
}

void ScreenEdgeFit::SetHidden(bool hidden) {
    if (hidden == m_hidden) return;
    m_hidden = hidden;
    // Not drawn and not tapped; the panel's own objects stay as the game set them.
    if (auto* canvas = gameObject().GetComponent<Canvas>()) canvas->SetEnabled(!hidden);
    if (auto* raycaster = gameObject().GetComponent<GraphicRaycaster>()) raycaster->SetEnabled(!hidden);
}

void ScreenEdgeFit::Register(ComponentRegistry& registry) {
    registry.Register<ScreenEdgeFit>(std::string(kName));
}

}  // namespace fry
