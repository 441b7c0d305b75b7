// The hit test of one canvas: which of its graphics is under a screen point.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UIBehaviour.h"

namespace fry {

class Camera;
class Canvas;
class GameObject;
class Graphic;
class GraphicRaycaster;

struct RaycastResult {
    GameObject* gameObject = nullptr;  // the graphic's object
    Graphic* graphic = nullptr;
    GraphicRaycaster* module = nullptr;
    float distance = 0.f;  // along the camera ray for a world canvas; 0 on a screen canvas
    Vec2 screenPosition{0.f};
    int index = 0;  // how many results the list held when this one was added
    int depth = 0;  // drawing depth in its canvas
    int sortingLayer = 0;
    int sortingOrder = 0;     // of the graphic's canvas
    bool screenSpace = true;  // on a screen canvas (drawn over everything in the world)
    Vec3 worldPosition{0.f};
    Vec3 worldNormal{0.f};
};

// Put on a canvas's object to let the pointer reach its graphics. Candidates are graphics drawn this frame,
// raycast targets, not under a group that lets rays through, containing the point, in front of the camera
// and facing it (world canvases). Of these the canvas reports one: the greatest drawing depth, and on equal
// depths the one registered first. Scene objects never block it.
class GraphicRaycaster : public UIBehaviour {
public:
    GraphicRaycaster() : UIBehaviour(Kind::Raycaster) {}

    // Template field: world canvases skip graphics turned away from the camera.
    bool ignoreReversedGraphics = true;

    // Adds at most one result for this canvas.
    virtual void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& results);
    // The canvas on this object.
    Canvas* GetCanvas() const;
    // The camera world canvases are seen through (the main camera); nullptr for a screen canvas.
    virtual Camera* EventCamera() const;

protected:
    // Every candidate graphic of the canvas under the point, in registration order.
    void CollectCandidates(Vec2 screenPoint, std::vector<RaycastResult>& candidates);

private:
    SceneList ListedAs() const final { return SceneList::Raycaster; }
};

}  // namespace fry
