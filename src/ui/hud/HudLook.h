// Shared numbers of the HUD's look and motion: the unit its flights are measured in, the sprite names.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace fry {

class GameObject;
class Text;
class Transform;

struct HudLook {
    // The HUD's flights (the flying reward, the coins) are measured in units of this many canvas units (the
    // canvas is 750 units wide): a coin flies 5 units a second, the reward hovers 2 units off the centre.
    static constexpr float kUnit = 90.f;
    // The sprite set of the HUD and the balance icons in it.
    static constexpr const char* kAtlas = "UI";
    static constexpr const char* kGoldIcon = "money2";
    static constexpr const char* kDiamondIcon = "diamond_11";

    // Screen pixels per HUD unit at the current screen width.
    static float PixelsPerUnit();
    // The label shows exactly this text (amounts, progress and the game's own fixed texts are no language
    // keys).
    static void SetText(Text* label, const std::string& text);
    // Shows or hides an object that may be missing.
    static void SetActive(GameObject* go, bool on);
};

}  // namespace fry
