// The interface root: four layer canvases (normal, modal, tips, system) into which windows are placed.
#pragma once

#include "framework/window/WindowEnums.h"
#include "platform/scene/Component.h"

namespace fry {

class Canvas;
class ComponentRegistry;
class Transform;

// On the root object of the interface template; its children "NormalPanel", "ModalPanel", "TipsPanel" and
// "SystemPanel" carry the layer canvases. The first root woken stays for the whole run (it survives scene
// loads); a second one destroys itself.
class UIRootTwoD : public Component {
public:
    ~UIRootTwoD() override;

    // The live interface root, or null.
    static UIRootTwoD* Instance();

    Canvas* normalCanvas = nullptr;
    Canvas* modalCanvas = nullptr;
    Canvas* tipCanvas = nullptr;
    Canvas* systemCanvas = nullptr;

    // Puts the window under the canvas of its layer, keeping its local position, rotation and scale; a
    // value that names no layer leaves it where it is.
    void SortWindow(Transform& winTransform, WindowType winType);

    static void Register(ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    static inline UIRootTwoD* m_instance = nullptr;
};

}  // namespace fry
