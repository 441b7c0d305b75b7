// A walkable floor rectangle for the navigation mesh.
#include "platform/nav/NavArea.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fry {

// Lists a component's floor rectangle with the engine's navigation system. Enabling finds the
// system through the scene and joins it; disabling or destruction leaves it. WorldQuad turns the
// local size and centre into four world corners, or logs why the area is left out.
NavArea::~NavArea() {
    // Normally OnDisable has already left; this only keeps the system from holding a freed pointer.
    if (m_nav) m_nav->RemoveArea(this);
}

bool NavArea::WorldQuad(NavFloorQuad& out) const {
    const Vec3 half(size.x * 0.5f, 0.f, size.z * 0.5f);
    const Vec3 scale = transform().LossyScale();
    // The absolute value lets a mirrored object keep its floor: a size of 4 at a scale of -0.5
    // spans 2.
    const float spanX = std::fabs(size.x * scale.x);
    const float spanZ = std::fabs(size.z * scale.z);
    // Written as a negated test so that NaN, which fails every ordering comparison, is turned away
    // too.
    if (!(spanX > 0.f) || !(spanZ > 0.f) || !std::isfinite(spanX) || !std::isfinite(spanZ)) {
        char buf[96];
        std::snprintf(buf, sizeof(buf), " spans %g x %g m; it is left out of the navigation mesh", spanX,
                      spanZ);
        Log::Warning("NavArea on " + gameObject().Name() + buf);
        return false;
    }
    // The corners go round the rectangle in order, so neighbours in the array share an edge.
    const Vec3 local[4] = {center + Vec3(-half.x, 0.f, -half.z), center + Vec3(-half.x, 0.f, half.z),
                           center + Vec3(half.x, 0.f, half.z), center + Vec3(half.x, 0.f, -half.z)};
    for (int i = 0; i < 4; ++i) {
        out.corners[i] = transform().TransformPoint(local[i]);
        if (!std::isfinite(out.corners[i].x) || !std::isfinite(out.corners[i].y) ||
            !std::isfinite(out.corners[i].z)) {
            Log::Warning("NavArea on " + gameObject().Name() +
                         " has a placement out of numbers; it is left out of the navigation mesh");
            return false;
        }
    }
    return true;
}

void NavArea::OnEnable() {
    if (Engine* engine = scene().GetEngine()) {
        m_nav = &engine->GetNav();
        m_nav->AddArea(this);
    }
}

void NavArea::OnDisable() {
    if (m_nav) m_nav->RemoveArea(this);
}

}  // namespace fry
