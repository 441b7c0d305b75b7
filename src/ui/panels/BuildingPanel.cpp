// The building panels' binding, child lookup and click listener.
#include "ui/panels/BuildingPanel.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fry {

// Keeps a panel's link to its scene object and to one button listener, and offers helpers for
// finding and changing the panel's children. BindObject clears the old link before storing the new
// one, and Listen later records the button and listener id that Clear needs. The button is touched
// only while the bound object is alive; otherwise its pointer is just dropped.
void BuildingPanel::Clear() {
    if (m_button && m_listener != 0 && IsBound()) m_button->onClick.RemoveListener(m_listener);
    m_button = nullptr;
    m_listener = 0;
}

bool BuildingPanel::IsBound() const {
    if (!m_scene || !m_item) return false;
    // itemGO is a plain pointer and cannot tell whether its object still exists, so the handle is
    // looked up in the scene each time.
    const GameObject* live = m_scene->Get(m_item);
    return live && !live->IsDestroyed();
}

bool BuildingPanel::BindObject(GameObject* item) {
    // This must come before the resets below: Clear needs the old scene and handle to see that the
    // object lives, and would otherwise leave the listener on the old button.
    Clear();
    itemGO = nullptr;
    m_scene = nullptr;
    m_item = {};
    if (!item) {
        Log::Error(std::string(m_name) + ": SetData was given no scene object; the panel shows nothing");
        return false;
    }
    itemGO = item;
    m_scene = &item->GetScene();
    m_item = item->Handle();
    return true;
}

void BuildingPanel::WarnNoRecord(const char* record) const {
    Log::Warning(std::string(m_name) + ": SetData was given no " + record +
                 " record; the panel shows nothing");
}

GameObject* BuildingPanel::NeedObject(std::string_view path) const {
    Transform* child = itemGO ? itemGO->transform().Find(path) : nullptr;
    if (!child) LogMissing(path, "object");
    return child ? &child->gameObject() : nullptr;
}

void BuildingPanel::Listen(Button* button, std::function<void()> handler) {
    if (!button) return;
    // There is room for one button and one id, so a second call without Clear in between would
    // lose the means to remove the first listener.
    m_button = button;
    m_listener = button->onClick.AddListener(std::move(handler));
}

void BuildingPanel::KeepCostPlace(Text* cost) {
    const auto* rect = cost ? cost->gameObject().GetComponent<RectTransform>() : nullptr;
    // Read this before ShowCostIcon first moves the label, or the moved position would be kept as
    // the template's.
    m_costX = rect ? rect->anchoredPosition.x : 0.f;
}

void BuildingPanel::ShowCostIcon(GameObject* icon, Text* cost, bool show) const {
    if (!icon) return;
    icon->SetActive(show);
    // With a kept x of 20, the label stands at 20 beside a visible icon and at 0 once the icon is
    // hidden.
    if (auto* rect = cost ? cost->gameObject().GetComponent<RectTransform>() : nullptr)
        rect->anchoredPosition.x = show ? m_costX : 0.f;
}

void BuildingPanel::SetVisible(bool visible) const {
    if (itemGO) itemGO->SetActive(visible);
}

void BuildingPanel::LogMissing(std::string_view path, const char* what) const {
    const std::string object = itemGO ? itemGO->Name() : std::string("(none)");
    Log::Error(std::string(m_name) + ": " + object + " has no " + what + " at \"" + std::string(path) +
               "\"; the panel goes on without it");
}

}  // namespace fry
