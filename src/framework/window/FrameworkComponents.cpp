// The framework's component types, registered by name.
#include "framework/window/FrameworkComponents.h"

#include "framework/assets/AutoRecycleFX.h"
#include "framework/refdata/LangProxy.h"
#include "framework/window/GameOverWindow.h"
#include "framework/window/MainWindow.h"
#include "framework/window/TandoGraphicRaycaster.h"
#include "framework/window/UIRootTwoD.h"
#include "framework/window/WindowInfo.h"
#include "platform/scene/ComponentRegistry.h"

namespace fry {

// Hands the registry to each component class's own static Register; the two windows inherit theirs
// from BaseWindowWrapper, which registers them under kClassName. Their returned builders are
// ignored, as these windows add no template fields.
void RegisterFrameworkComponents(ComponentRegistry& registry) {
    WindowInfo::Register(registry);
    UIRootTwoD::Register(registry);
    TandoGraphicRaycaster::Register(registry);
    GameOverWindow::Register(registry);
    MainWindow::Register(registry);
    AutoRecycleFX::Register(registry);
    LangProxy::Register(registry);
}

}  // namespace fry
