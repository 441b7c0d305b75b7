// A walkable floor rectangle for the navigation mesh: the top face of a flat box on its object.
#pragma once

#include "platform/core/Math.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/scene/Component.h"

namespace fry {

class NavSystem;

class NavArea : public Component {
public:
    // Template fields, in the object's local space: size.x and size.z span the floor (size.y is not used);
    // the floor lies at center.y.
    Vec3 size{1.f, 0.f, 1.f};
    Vec3 center{0.f};

    ~NavArea() override;

    // The floor's corners where the object stands now; false (logged) when it spans nothing.
    bool WorldQuad(NavFloorQuad& out) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    NavSystem* m_nav = nullptr;  // the system that lists it, while enabled
};

}  // namespace fry
