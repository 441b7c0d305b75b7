// Registers every component type of the engine layer, so templates can name them.
#pragma once

namespace fry {
class ComponentRegistry;
void RegisterEngineComponents(ComponentRegistry& registry);
}  // namespace fry
