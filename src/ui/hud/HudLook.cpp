// The HUD's shared measures.
#include "ui/hud/HudLook.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace fry {

// Turns HUD units into screen pixels and wraps two setters in null checks, so callers can pass
// controls their template lacks. With no engine running, the canvas's reference width is used.
float HudLook::PixelsPerUnit() {
    const Engine* engine = Engine::Current();
    return kUnit *
           Canvas::ScaleFactorFor(engine ? engine->ScreenWidth() : static_cast<int>(Canvas::kReferenceWidth));
}

void HudLook::SetText(Text* label, const std::string& text) {
    if (label) label->text = text;
}

void HudLook::SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace fry
