// The tip strip: one short refusal text ("The money is not enough") for two seconds.
#pragma once

#include <string_view>

#include "economy/EconomyMessages.h"
#include "economy/currency/MsgType.h"
#include "framework/window/BaseWindowWrapper.h"

namespace fry {

class Text;
class Transform;

// Does not count as an open window for the pointer relay, so a tip never stops panning. A refusal while a
// tip shows replaces its text and starts its two seconds again: tips never stack.
class MsgTipWindow : public BaseWindowWrapper<MsgTipWindow> {
public:
    static constexpr std::string_view kClassName = "MsgTipWindow";
    static constexpr float kFoldTime = 0.1f;

    Text* txtTip = nullptr;     // "Root/imgBG/txtTitle"
    Transform* root = nullptr;  // "Root/imgBG"
    bool canCount = false;
    float countTimer = 0.f;
    float countDuration = 2.f;

    // How every refusal is told: open the tip window, then SetMsg with the kind.
    static void Show(MsgType kind);

    // SetMsg [MsgType]: the text of the message table for that kind.
    void SetMsg(const SetMsgMsg& msg);

    static void Register(ComponentRegistry& registry);

protected:
    void InitCtrl() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;

private:
    void Unfold();
    void Fold();
    bool m_folding = false;
};

}  // namespace fry
