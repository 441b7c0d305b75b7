// A solid box that the navigation mesh leaves out.
#include "platform/nav/NavObstacle.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fry {

// Lists a solid box with the engine's navigation while the component is enabled, and works out its
// world placement when asked. Enabling adds it; disabling or destruction removes it through m_nav.
// RemoveObstacle sets m_nav to null, so destruction after disabling does nothing more.
NavObstacle::~NavObstacle() {
    if (m_nav) m_nav->RemoveObstacle(this);
}

bool NavObstacle::WorldBox(NavSolidBox& out) const {
    const Transform& t = transform();
    out.center = t.TransformPoint(center);
    out.rotation = t.Rotation();
    // The absolute value keeps a mirrored object solid: an edge of 2 at scale -1.5 gives a half
    // extent of 1.5.
    out.halfExtents = glm::abs(size * t.LossyScale()) * 0.5f;
    const Vec3& h = out.halfExtents;
    const bool finite = std::isfinite(out.center.x) && std::isfinite(out.center.y) &&
                        std::isfinite(out.center.z) && std::isfinite(h.x) && std::isfinite(h.y) &&
                        std::isfinite(h.z);
    if (!finite || !(h.x > 0.f) || !(h.y > 0.f) || !(h.z > 0.f)) {
        Log::Warning("NavObstacle on " + gameObject().Name() + " has no volume (size " + NavNumber(size.x) +
                     ", " + NavNumber(size.y) + ", " + NavNumber(size.z) +
                     "); it is left out of the navigation mesh");
        return false;
    }
    return true;
}

void NavObstacle::OnEnable() {
    // Without an engine m_nav stays null, and the later removals are skipped.
    if (Engine* engine = scene().GetEngine()) {
        m_nav = &engine->GetNav();
        m_nav->AddObstacle(this);
    }
}

void NavObstacle::OnDisable() {
    if (m_nav) m_nav->RemoveObstacle(this);
}

}  // namespace fry
