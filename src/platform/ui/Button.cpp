// A button.
#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace fry {

// Tracks whether a press is held and whether the pointer is inside, and turns that state, with the
// interactable flag and the groups above, into a tint and a click. Press and click each check
// IsInteractable for themselves, so a button switched off between the two runs no listeners.
bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Graphic* Button::GetTargetGraphic() const {
    const Transform* t = targetGraphic.empty() ? &transform() : transform().Find(targetGraphic);
    return t ? t->gameObject().GetComponent<Graphic>() : nullptr;
}

Color Button::CurrentTint(bool groupInteractable) const {
    if (transition == ButtonTransition::None) return Color(1.f);
    if (!interactable || !groupInteractable) return disabledColor;
    return IsPressed() ? pressedColor : normalColor;
}

void Button::OnPointerEnter(const PointerEventData&) {
    m_inside = true;
}
void Button::OnPointerExit(const PointerEventData&) {
    m_inside = false;
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    m_pressed = true;
    m_inside = true;  // a press is always over the button it lands on
}

void Button::OnPointerUp(const PointerEventData&) {
    m_pressed = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

// Clears both flags, so that a button disabled in mid-press does not come back tinted as pressed.
void Button::OnDisable() {
    m_pressed = false;
    m_inside = false;
}

}  // namespace fry
