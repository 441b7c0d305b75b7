// The shared look of the building panels: button colours by affordability and the money text of a cost.
#pragma once

#include <string>

namespace fry {

class Shadow;
class UIImage;

// Colours come from ColorMgr's "#RRGGBBAA" texts through ToolMgr::HexToColor, so the panels never carry
// colour values of their own.
class PanelLook {
public:
    // Face and shadow of a button in the given colour texts; a missing image or shadow is skipped.
    static void Paint(UIImage* face, Shadow* shadow, const char* faceHex, const char* shadowHex);
    // The enabled pair when affordable, else the grey pair every panel shares.
    static void PaintAffordable(UIImage* face, Shadow* shadow, bool affordable, const char* faceHex,
                                const char* shadowHex);
    // The abbreviated amount, as every price label in the game writes it.
    static std::string Money(double amount);
};

}  // namespace fry
