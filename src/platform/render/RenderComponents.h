// Registers the render folder's component types (camera, mesh renderer, light) so templates can name them.
#pragma once

namespace fry {
class ComponentRegistry;
void RegisterRenderComponents(ComponentRegistry& registry);
}  // namespace fry
