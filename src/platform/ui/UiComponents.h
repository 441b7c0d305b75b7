// Registers the interface's component types with their template fields, so templates can name them.
#pragma once

namespace fry {
class ComponentRegistry;
void RegisterUiComponents(ComponentRegistry& registry);
}  // namespace fry
