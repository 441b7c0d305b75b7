// A button: click listeners, and a colour tint on its target graphic while pressed or not interactable.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UIEvent.h"

namespace fry {

class Graphic;

enum class ButtonTransition { None, ColorTint };

class Button : public UIBehaviour, public IPointerHandler {
public:
    Button() : UIBehaviour(Kind::Button) {}

    // Template fields.
    bool interactable = true;
    ButtonTransition transition = ButtonTransition::ColorTint;
    // Child path of the graphic to tint ("Icon", "Bg/Face"); empty: the image or text on this object.
    std::string targetGraphic;
    Color normalColor{1.f, 1.f, 1.f, 1.f};
    Color pressedColor{0.8f, 0.8f, 0.8f, 1.f};
    Color disabledColor{200.f / 255.f, 200.f / 255.f, 200.f / 255.f, 0.5f};

    // Runs when the pointer is pressed and released over the button while it is interactable.
    UIEvent<> onClick;

    // Interactable, active and enabled, and no canvas group above switching interaction off.
    bool IsInteractable() const;
    // Pressed and the pointer still over it.
    bool IsPressed() const { return m_pressed && m_inside; }
    // The graphic the tint goes to (nullptr when there is none).
    Graphic* GetTargetGraphic() const;
    // The colour the target graphic is multiplied by now. groupInteractable: what the groups above allow.
    Color CurrentTint(bool groupInteractable) const;

    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnDisable() override;

private:
    bool m_pressed = false;
    bool m_inside = false;
};

}  // namespace fry
