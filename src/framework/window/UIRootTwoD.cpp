// The interface root and the placement of windows into its layer canvases.
#include "framework/window/UIRootTwoD.h"

#include <string>

#include "framework/tools/Util.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

namespace fry {
namespace {

// Keeps one interface root and moves windows under its four layer canvases. Awake makes the first
// root the shared instance and looks the canvases up once by child name; SortWindow later only
// picks among those stored pointers. A canvas that is not found is logged here and stays null.
Canvas* FindPanel(const UIRootTwoD& root, const char* name) {
    Canvas* canvas = Util::GetChildControl<Canvas>(&root, name);
    if (!canvas)
        Log::Error(std::string("The interface root has no canvas ") + name + "; its windows stay unplaced");
    return canvas;
}

}  // namespace

UIRootTwoD::~UIRootTwoD() {
    // A duplicate root is destroyed too, so only the registered one may clear the pointer.
    if (m_instance == this) m_instance = nullptr;
}

UIRootTwoD* UIRootTwoD::Instance() {
    // A root marked destroyed but not yet deleted reads as none, so Awake can accept its
    // successor.
    if (m_instance && (m_instance->IsDestroyed() || m_instance->gameObject().IsDestroyed())) return nullptr;
    return m_instance;
}

void UIRootTwoD::Awake() {
    if (Instance()) {
        scene().Destroy(&gameObject());
        Log::Info(" UIRoot2D Already Awaked !!! ");
        return;
    }
    m_instance = this;
    normalCanvas = FindPanel(*this, "NormalPanel");
    modalCanvas = FindPanel(*this, "ModalPanel");
    tipCanvas = FindPanel(*this, "TipsPanel");
    systemCanvas = FindPanel(*this, "SystemPanel");
    gameObject().SetPersistent(true);
}

void UIRootTwoD::SortWindow(Transform& winTransform, WindowType winType) {
    Canvas* canvas = nullptr;
    switch (winType) {
        case WindowType::Normal:
            canvas = normalCanvas;
            break;
        case WindowType::Modal:
            canvas = modalCanvas;
            break;
        case WindowType::Tips:
            canvas = tipCanvas;
            break;
        case WindowType::System:
            canvas = systemCanvas;
            break;
    }
    // Null for a missing canvas as well as for an unknown layer; either way the parent stays
    // unchanged.
    if (canvas) winTransform.SetParent(&canvas->transform(), false);
}

void UIRootTwoD::Register(ComponentRegistry& registry) {
    registry.Register<UIRootTwoD>("UIRootTwoD");
}

}  // namespace fry
