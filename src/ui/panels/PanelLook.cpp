// The building panels' colours and money text.
#include "ui/panels/PanelLook.h"

#include "framework/tools/ColorMgr.h"
#include "framework/tools/ToolMgr.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/UIImage.h"

namespace fry {

// Colours a button's face and shadow from colour texts and formats prices, keeping no state, so a
// panel passes in its own images at each refresh.
void PanelLook::Paint(UIImage* face, Shadow* shadow, const char* faceHex, const char* shadowHex) {
    const ToolMgr& tools = ToolMgr::Instance();
    if (face) face->color = tools.HexToColor(faceHex);
    if (shadow) shadow->effectColor = tools.HexToColor(shadowHex);
}

// The caller decides what affordable means; when it is false, faceHex and shadowHex go unused.
void PanelLook::PaintAffordable(UIImage* face, Shadow* shadow, bool affordable, const char* faceHex,
                                const char* shadowHex) {
    if (affordable)
        Paint(face, shadow, faceHex, shadowHex);
    else
        Paint(face, shadow, ColorMgr::IMG_DISABLE, ColorMgr::SHA_DISABLE);
}

std::string PanelLook::Money(double amount) {
    return ToolMgr::Instance().ACNum(amount, false, 3);
}

}  // namespace fry
