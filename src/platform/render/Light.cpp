// The scene's directional light.
#include "platform/render/Light.h"

#include "platform/scene/ComponentFields.h"

namespace fry {

Vec3 Light::NormalizedDirection() const {
    const float len = glm::length(direction);
    // Written as a negated test so that a NaN length takes this branch too. The default is about
    // 1.23 long, so it needs normalising as well.
    if (!(len > 1e-6f)) return glm::normalize(kDefaultDirection);
    return direction / len;
}

void Light::Register(ComponentRegistry& registry) {
    registry.Register<Light>("Light")
        .Field("direction", &Light::direction)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambient", &Light::ambient);
}

}  // namespace fry
