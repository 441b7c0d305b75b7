// The registration of every component type the framework brings, so that templates can name them.
#pragma once

namespace fry {

class ComponentRegistry;

// WindowInfo, UIRootTwoD, TandoGraphicRaycaster, the framework's windows (GameOverWindow, MainWindow),
// AutoRecycleFX and LangProxy. Called once at start-up, before any template is loaded.
void RegisterFrameworkComponents(ComponentRegistry& registry);

}  // namespace fry
