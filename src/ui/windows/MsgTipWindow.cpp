// The tip strip.
#include "ui/windows/MsgTipWindow.h"

#include <string>

#include "economy/currency/MsgMgr.h"
#include "framework/core/Send.h"
#include "framework/tools/Util.h"
#include "framework/window/WindowMgr.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "ui/hud/HudLook.h"

namespace fry {

// Shows one line of text on a strip that unfolds, waits countDuration seconds, folds and closes.
// Show opens the window before sending the kind, because the window hears it through the
// subscription made in InitMsg. SetMsg then writes the text and starts the count, which Update
// advances until it calls Fold. m_folding tells SetMsg that the strip is on its way out and must
// be unfolded again.
void MsgTipWindow::Show(MsgType kind) {
    WindowMgr::Instance().OpenWindow(std::string(kClassName));
    Send::SendMsg(SetMsgMsg{kind});
}

void MsgTipWindow::InitCtrl() {
    txtTip = Util::GetChildControl<Text>(this, "Root/imgBG/txtTitle");
    if (Transform* bg = transform().Find("Root/imgBG")) root = bg;
}

void MsgTipWindow::OnOpen() {
    Unfold();
}

void MsgTipWindow::Unfold() {
    m_folding = false;
    if (!root) return;
    Tweens* tweens = Engine::CurrentTweens();
    // A fold still running is stopped first, or it would go on flattening the strip.
    if (tweens) tweens->KillAll(root);
    // Only y starts at zero, so the strip opens vertically at its full width.
    root->SetLocalScale(Vec3(1.f, 0.f, 1.f));
    if (tweens)
        tweens->Scale(*root, Vec3(1.f), kFoldTime).SetLink(gameObject());
    else
        root->SetLocalScale(Vec3(1.f));
}

void MsgTipWindow::InitMsg() {
    subscriptions.Add(this, &MsgTipWindow::SetMsg);
}

void MsgTipWindow::ClearMsg() {
    subscriptions.Clear();
}

void MsgTipWindow::SetMsg(const SetMsgMsg& msg) {
    const MsgType kind = msg.type;
    const auto& table = MsgMgr::Instance().MsgDic();
    if (auto it = table.find(kind); it != table.end()) {
        HudLook::SetText(txtTip, it->second);
    } else {
        // A kind without text leaves the old text in place, yet the count below still starts, so
        // the strip goes away as usual.
        Log::Warning("MsgTipWindow: no text for message kind " + std::to_string(static_cast<int>(kind)));
    }
    // Each refusal gets its full two seconds; one that comes while the strip folds away unfolds it again.
    canCount = true;
    countTimer = 0.f;
    if (m_folding) Unfold();
}

void MsgTipWindow::Update() {
    if (!canCount) return;
    Engine* engine = Engine::Current();
    // Without an engine no time is added and the strip stays. With frames of 0.5 seconds the
    // fourth brings the count to 2.0, which is no longer below the limit, and the fold begins.
    countTimer += engine ? engine->Time().DeltaTime() : 0.f;
    if (countTimer < countDuration) return;
    // Counting stops before Fold, or later frames could start the fold again while it is still
    // running.
    canCount = false;
    countTimer = 0.f;
    Fold();
}

void MsgTipWindow::Fold() {
    Tweens* tweens = Engine::CurrentTweens();
    if (!root || !tweens) {
        CloseWindow();
        return;
    }
    tweens->KillAll(root);
    m_folding = true;
    tweens->Scale(*root, Vec3(1.f, 0.f, 1.f), kFoldTime).SetLink(gameObject()).OnComplete([this] {
        m_folding = false;
        CloseWindow();
    });
}

void MsgTipWindow::Register(ComponentRegistry& registry) {
    BaseWindowWrapper<MsgTipWindow>::Register(registry);
}

}  // namespace fry
