// The reviewer's tip: 1 diamond, or 10 for watching an advertisement.
#pragma once

#include <string_view>

#include "framework/window/BaseWindowWrapper.h"
#include "ui/hud/ClickListener.h"

namespace fry {

class Button;
class Transform;

class ExtraDiamondWindow : public BaseWindowWrapper<ExtraDiamondWindow> {
public:
    static constexpr std::string_view kClassName = "ExtraDiamondWindow";
    static constexpr const char* kAdName = "AD_ExtraDiamond";
    static constexpr float kPopTime = 0.2f;

    Transform* root = nullptr;     // "Root"
    Button* btnCollect = nullptr;  // "Root/BG/btnCollect"
    Button* btnAD = nullptr;       // "Root/BG/btnAD"
    Button* btnClose = nullptr;    // "Root/BG/btnClose"

    void OnCollectClick();
    void OnADClick();
    void SuccessAD();
    // Pops out and closes; the reviewer keeps waiting.
    void OnCloseClick();
    // count diamonds to the balance, the reviewer served, the tip button gone, the diamonds flying.
    void Collect(int count);

    static void Register(ComponentRegistry& registry);

protected:
    void InitCtrl() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

private:
    ClickListener m_collect;
    ClickListener m_ad;
    ClickListener m_close;
    bool m_closing = false;
};

}  // namespace fry
