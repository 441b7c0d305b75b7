// The spinning behaviour.
#include "simulation/behaviours/RotateProxy.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"

namespace fry {

void RotateProxy::Start() {
    m_angles = transform().LocalEulerAngles();
}

void RotateProxy::Update() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    m_angles += speed * engine->Time().DeltaTime();
    static const Vec3 kAxes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    for (int i = 0; i < 3; ++i) {
        // An angle already in [0, 360) is its own remainder: only a moved one needs the division.
        if (!(m_angles[i] >= 0.f && m_angles[i] < 360.f)) m_angles[i] = math::Repeat360(m_angles[i]);
        Turn& turn = m_turns[i];
        // Compared as given: a NaN angle never matches, so it is simply worked out every time.
        if (!turn.known || turn.angle != m_angles[i]) {
            turn.q = glm::angleAxis(m_angles[i] * math::kDeg2Rad, kAxes[i]);
            turn.angle = m_angles[i];
            turn.known = true;
        }
    }
    // The order of math::QuatFromEuler (y, then x, then z), so the same angles give the same rotation.
    transform().SetLocalRotation(m_turns[1].q * m_turns[0].q * m_turns[2].q);
}

}  // namespace fry
