// The hit test of the game's interface canvases: a canvas's top graphic only, its event camera kept.
#pragma once

#include <vector>

#include "framework/core/ObjectRef.h"
#include "platform/ui/GraphicRaycaster.h"

namespace fry {

class Camera;
class Canvas;
class ComponentRegistry;

// Of the graphics of its canvas under the pointer only one is reported: the greatest drawing depth, the
// first registered on equal depths. So the event system never sees what lies beneath the top graphic of a
// canvas (a window's mask hides the windows drawn before it). Scene objects never block it.
class TandoGraphicRaycaster : public GraphicRaycaster {
public:
    // The canvas on this object, taken at creation.
    Canvas* canvas() const;
    // The cached event camera (null until one has been found).
    Camera* TargetCamera() const;
    // The camera by the usual rule (the main camera for a world canvas, none for a screen canvas), kept once
    // found; while there is none it is looked for again on each call.
    Camera* EventCamera() const override;

    void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& results) override;

    static void Register(ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    ObjectRef<Canvas> m_canvas;
    mutable ObjectRef<Camera> m_targetCamera;
    // Work list of the graphics hit, kept between events.
    std::vector<RaycastResult> m_RaycastResults;
};

}  // namespace fry
