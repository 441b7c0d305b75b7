// The base of drawn interface elements.
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace fry {

// Ties a graphic to the nearest enabled canvas on or above its object through a number from that
// canvas's counter, and builds quads for its geometry. Enabling clears the old number first, so a
// new one is drawn if there is a canvas; a change of parent keeps the number while the canvas
// stays the same.
Canvas* Graphic::GetCanvas() const {
    for (const Transform* t = &transform(); t; t = t->Parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->Enabled()) return c;
    return nullptr;
}

void Graphic::EnsureRegistered(Canvas& canvas) {
    if (m_registeredCanvas == canvas.gameObject().Id() && m_registration != 0) return;
    m_registeredCanvas = canvas.gameObject().Id();
    m_registration = canvas.NextRegistration();
}

void Graphic::OnEnable() {
    // Enabling again registers again, at the end of the canvas's order.
    m_registration = 0;
    m_registeredCanvas = 0;
    if (Canvas* c = GetCanvas()) EnsureRegistered(*c);
}

void Graphic::OnTransformParentChanged() {
    if (Canvas* c = GetCanvas()) EnsureRegistered(*c);
}

void Graphic::AddQuad(std::vector<UIVertex>& out, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                      const Color& c) {
    // v runs against y: the bottom corners take uvMax.y and the top ones uvMin.y.
    const UIVertex bl{Vec3(min.x, min.y, 0.f), Vec2(uvMin.x, uvMax.y), c};
    const UIVertex tl{Vec3(min.x, max.y, 0.f), Vec2(uvMin.x, uvMin.y), c};
    const UIVertex tr{Vec3(max.x, max.y, 0.f), Vec2(uvMax.x, uvMin.y), c};
    const UIVertex br{Vec3(max.x, min.y, 0.f), Vec2(uvMax.x, uvMax.y), c};
    const size_t n = out.size();
    out.resize(n + 6);
    UIVertex* v = out.data() + n;
    v[0] = bl;
    v[1] = tl;
    v[2] = tr;
    v[3] = tr;
    v[4] = br;
    v[5] = bl;
}

}  // namespace fry
