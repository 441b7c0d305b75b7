// The interface canvases' hit test.
#include "framework/window/TandoGraphicRaycaster.h"

#include "platform/render/Camera.h"
#include "platform/scene/ComponentFields.h"
#include "platform/ui/Canvas.h"

namespace fry {

void TandoGraphicRaycaster::Awake() {
    m_canvas = ObjectRef<Canvas>(GetCanvas());
}

Canvas* TandoGraphicRaycaster::canvas() const {
    return m_canvas.Get();
}

Camera* TandoGraphicRaycaster::TargetCamera() const {
    return m_targetCamera.Get();
}

Camera* TandoGraphicRaycaster::EventCamera() const {
    if (Camera* cached = m_targetCamera.Get()) return cached;
    Camera* found = GraphicRaycaster::EventCamera();
    m_targetCamera = ObjectRef<Camera>(found);
    return found;
}

void TandoGraphicRaycaster::Raycast(Vec2 screenPoint, std::vector<RaycastResult>& results) {
    Canvas* own = canvas();
    if (!own) return;
    m_RaycastResults.clear();
    // Candidates come in the canvas's registration order: a strict comparison keeps the first of equal
    // depths.
    CollectCandidates(screenPoint, m_RaycastResults);
    const RaycastResult* top = nullptr;
    for (const RaycastResult& candidate : m_RaycastResults)
        if (!top || candidate.depth > top->depth) top = &candidate;
    if (!top) return;

    const bool overlay = own->RootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay;
    RaycastResult hit;
    hit.gameObject = top->gameObject;
    hit.graphic = top->graphic;
    hit.module = this;
    hit.distance = overlay || !EventCamera() ? 0.f : top->distance;
    hit.screenPosition = screenPoint;
    hit.index = static_cast<int>(results.size());
    hit.depth = top->depth;
    hit.sortingLayer = top->sortingLayer;
    hit.sortingOrder = own->sortingOrder;
    hit.screenSpace = top->screenSpace;
    // World position and normal stay zero: the interface never asks where on the graphic the pointer is.
    results.push_back(hit);
}

void TandoGraphicRaycaster::Register(ComponentRegistry& registry) {
    registry.Register<TandoGraphicRaycaster>("TandoGraphicRaycaster")
        .Field<bool>("ignoreReversedGraphics", &TandoGraphicRaycaster::ignoreReversedGraphics);
}

}  // namespace fry
