// The hit test of one canvas.
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace fry {

namespace {

// The record's graphic, if it is still on its object and taking part in the frame.
Graphic* LiveGraphic(const Scene& scene, const CanvasGraphic& g) {
    // The record may be older than the graphic's removal, so its raw pointer is only compared with
    // the object's present components, and followed only after a match.
    GameObject* go = scene.Get(g.object);
    if (!go || go->IsDestroyed()) return nullptr;
    for (const auto& c : go->Components())
        if (c.get() == g.graphic) return g.graphic->IsActiveAndEnabled() ? g.graphic : nullptr;
    return nullptr;
}

}  // namespace

Canvas* GraphicRaycaster::GetCanvas() const {
    return gameObject().GetComponent<Canvas>();
}

// The outermost canvas decides: a nested canvas under a world root needs the main camera whatever
// its own renderMode says. Null for a screen root.
Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* c = GetCanvas();
    const Canvas* root = c ? c->RootCanvas() : nullptr;
    if (!root || root->renderMode != RenderMode::WorldSpace) return nullptr;
    return Camera::Main(scene());
}

// Appends this canvas's graphics that lie under p, then puts them in registration order, which
// Raycast relies on to settle equal depths. A world canvas without a main camera adds none.
void GraphicRaycaster::CollectCandidates(Vec2 p, std::vector<RaycastResult>& candidates) {
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    const Canvas* root = canvas->RootCanvas();
    const bool world = root->renderMode == RenderMode::WorldSpace;
    const Camera* cam = world ? EventCamera() : nullptr;
    if (world && !cam) return;
    const Vec2 screen =
        world ? Vec2(float(cam->PixelWidth()), float(cam->PixelHeight())) : canvas->ScreenSize();
    if (p.x < 0.f || p.y < 0.f || p.x > screen.x || p.y > screen.y) return;
    const Ray ray = world ? cam->ScreenPointToRay(p) : Ray{};
    const Vec3 camForward = world ? cam->transform().Forward() : Vec3(0, 0, 1);

    const size_t first = candidates.size();
    for (const CanvasGraphic& g : canvas->Graphics()) {
        if (!g.raycastable) continue;
        Graphic* graphic = LiveGraphic(scene(), g);
        if (!graphic || !graphic->raycastTarget) continue;
        const Mat4 toLocal = glm::inverse(g.localToWorld);
        Vec2 local;
        float distance = 0.f;
        if (!world) {
            // World units are screen pixels here, so p needs no ray: at a scale of 0.72, 36 pixels
            // across become 50 units.
            local = Vec2(toLocal * Vec4(p, 0.f, 1.f));
        } else {
            const Vec3 origin(g.localToWorld[3]);
            const Vec3 normal = glm::normalize(Vec3(g.localToWorld[2]));
            // A canvas seen from the front has its +z pointing the same way as the camera, so a
            // zero or negative product means edge-on or from behind.
            if (ignoreReversedGraphics && glm::dot(camForward, normal) <= 0.f) continue;
            const float denom = glm::dot(ray.direction, normal);
            // A ray nearly parallel to the plane would make the division below blow up.
            if (std::abs(denom) < 1e-6f) continue;
            // Distance along the ray to the plane: 10 units off along the normal with a denom of
            // 0.5 gives 20. A negative result lies behind the ray's start.
            distance = glm::dot(origin - ray.origin, normal) / denom;
            if (distance < 0.f || distance > cam->farClipPlane) continue;
            local = Vec2(toLocal * Vec4(ray.GetPoint(distance), 1.f));
        }
        if (!g.rect.Contains(local)) continue;
        RaycastResult r;
        r.gameObject = &graphic->gameObject();
        r.graphic = graphic;
        r.module = this;
        r.distance = distance;
        r.screenPosition = p;
        r.depth = g.depth;
        r.sortingOrder = canvas->sortingOrder;
        r.screenSpace = !world;
        candidates.push_back(r);
    }
    // Sorts only what this call added; entries already in the list keep their places.
    std::stable_sort(candidates.begin() + static_cast<std::ptrdiff_t>(first), candidates.end(),
                     [](const RaycastResult& a, const RaycastResult& b) {
                         return a.graphic->RegistrationOrder() < b.graphic->RegistrationOrder();
                     });
}

void GraphicRaycaster::Raycast(Vec2 screenPoint, std::vector<RaycastResult>& results) {
    std::vector<RaycastResult> candidates;
    CollectCandidates(screenPoint, candidates);
    const RaycastResult* best = nullptr;
    // Strictly greater, so the earliest registered wins a tie: depths 2, 3, 3 pick the second
    // candidate.
    for (const RaycastResult& c : candidates)
        if (!best || c.depth > best->depth) best = &c;
    if (!best) return;
    RaycastResult r = *best;
    // The position in the shared list, counting results that were there before this call.
    r.index = static_cast<int>(results.size());
    results.push_back(r);
}

}  // namespace fry
