// A solid box that the navigation mesh leaves out, so that agents walk around it (tables, counters, walls).
#pragma once

#include "platform/core/Math.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/scene/Component.h"

namespace fry {

class NavSystem;

class NavObstacle : public Component {
public:
    // Template fields, like a box collider's: edge lengths and centre in the object's local space.
    Vec3 size{1.f};
    Vec3 center{0.f};

    ~NavObstacle() override;

    // The box where the object stands now; false (logged) when it has no volume.
    bool WorldBox(NavSolidBox& out) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    NavSystem* m_nav = nullptr;  // the system that lists it, while enabled
};

}  // namespace fry
