// The save banner: watches the store each frame (two flags) and shows or hides its banner.
#include "ui/notices/SaveNotice.h"

#include "platform/engine/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fry {

void SaveNotice::Register(ComponentRegistry& registry) {
    registry.Register<SaveNotice>("SaveNotice");
}

void SaveNotice::Update() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    const PrefStore& prefs = engine->Prefs();
    const bool failing = prefs.SavesFailing() || prefs.FellBackToMemory();
    if (!failing) {
        m_told = false;
    } else if (!m_told) {
        m_told = true;
        m_shownFor = 0.f;
        Show(true);
    }
    if (!m_showing) return;
    // Real seconds: a paused or sped-up game still shows it for as long.
    m_shownFor += engine->Time().UnscaledDeltaTime();
    if (m_shownFor >= kShowSeconds) Show(false);
}

void SaveNotice::Show(bool on) {
    m_showing = on;
    if (Transform* banner = transform().Find("Banner")) banner->gameObject().SetActive(on);
}

}  // namespace fry
