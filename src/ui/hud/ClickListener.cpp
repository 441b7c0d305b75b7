// Click listeners of the HUD and its windows.
#include "ui/hud/ClickListener.h"

#include "platform/ui/Button.h"

namespace fry {

void ClickListener::Listen(Button* button, std::function<void()> action) {
    Stop();
    if (!button) return;
    m_button = button;
    m_id = button->onClick.AddListener(std::move(action));
}

void ClickListener::Stop() {
    if (m_button && m_id != 0) m_button->onClick.RemoveListener(m_id);
    m_button = nullptr;
    m_id = 0;
}

}  // namespace fry
