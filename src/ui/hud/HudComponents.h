// The HUD's and windows' start-up: their component types for the templates, and the managers they serve.
#pragma once

namespace fry {

class ComponentRegistry;

// Registers the HUD windows, the small windows and the flying coin, so their templates can name them.
void RegisterHudComponents(ComponentRegistry& registry);

// Hands the offline manager its window. Called once at start-up (again by code that reset the singletons).
void InstallHud();

}  // namespace fry
