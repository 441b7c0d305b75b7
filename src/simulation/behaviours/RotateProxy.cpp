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
    for (int i = 0; i < 3; ++i)
        m_angles[i] = math::Repeat360(m_angles[i]);
    transform().SetLocalEulerAngles(m_angles);
}

}  // namespace fry
