// Registers the render folder's component types.
#include "platform/render/RenderComponents.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace fry {

void RegisterRenderComponents(ComponentRegistry& registry) {
    Camera::Register(registry);
    MeshRenderer::Register(registry);
    Light::Register(registry);
}

}  // namespace fry
