// The reviewer's diamond tip window.
#include "ui/windows/ExtraDiamondWindow.h"

#include "economy/currency/CurrencyMgr.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/refdata/RefEnums.h"
#include "framework/tools/Util.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "sdk/AdManager.h"
#include "ui/windows/MsgTipWindow.h"

namespace fry {

// Pays one diamond for a plain collect or ten after a watched advertisement, then pops the panel
// out and closes. Both ways meet in Collect, which raises the balance, tells the rest of the game
// by messages and ends in OnCloseClick. m_closing ties these together: OnOpen clears it,
// OnCloseClick sets it, and while it is set neither a payment nor another close gets through.
void ExtraDiamondWindow::InitCtrl() {
    root = transform().Find("Root");
    btnCollect = Util::GetChildControl<Button>(this, "Root/BG/btnCollect");
    btnAD = Util::GetChildControl<Button>(this, "Root/BG/btnAD");
    btnClose = Util::GetChildControl<Button>(this, "Root/BG/btnClose");
}

void ExtraDiamondWindow::OnOpen() {
    m_closing = false;
    if (!root) return;
    Tweens* tweens = Engine::CurrentTweens();
    if (!tweens) return;
    // A pop-out left on the root would work against the pop-in, so it is stopped before the scale
    // is reset to zero.
    tweens->KillAll(root);
    root->SetLocalScale(Vec3(0.f));
    tweens->Scale(*root, Vec3(1.f), kPopTime).SetLink(gameObject());
}

void ExtraDiamondWindow::InitMsg() {
    m_collect.Listen(btnCollect, [this] { OnCollectClick(); });
    m_ad.Listen(btnAD, [this] { OnADClick(); });
    m_close.Listen(btnClose, [this] { OnCloseClick(); });
}

void ExtraDiamondWindow::ClearMsg() {
    m_collect.Stop();
    m_ad.Stop();
    m_close.Stop();
}

void ExtraDiamondWindow::OnCollectClick() {
    Collect(1);
}

void ExtraDiamondWindow::OnADClick() {
    AdManager* ads = AdManager::Instance();
    // A missing manager and an advertisement that is not ready end alike: the tip appears, nothing
    // is paid and the window stays open.
    if (ads && ads->IsRewardADReady()) {
        ads->ShowRewardAD(kAdName, [this] { SuccessAD(); });
        return;
    }
    MsgTipWindow::Show(MsgType::NoAD);
}

void ExtraDiamondWindow::SuccessAD() {
    // The advertisement's reward arrives later; a window closed meanwhile has already paid its tip.
    if (!hasOpen) return;
    Collect(10);
}

void ExtraDiamondWindow::Collect(int count) {
    if (m_closing) return;  // one tip per opening: a second tap during the pop-out pays nothing
    CurrencyMgr& currency = CurrencyMgr::Instance();
    // SetDiamond takes the new total, not the difference: a balance of 25 and a count of 10 give
    // 35.
    currency.SetDiamond(currency.Diamond() + count);
    Send::SendMsg(SendType::CollectDiamond);
    Send::SendMsg(EnableTipMsg{false});
    const Vec3 start = root ? root->LocalPosition() : Vec3(0.f);
    Send::SendMsg(ShowFlyCoinMsg{CurrencyType::Diamond, start, count, true});
    OnCloseClick();
}

void ExtraDiamondWindow::OnCloseClick() {
    if (m_closing) return;
    // Set before the tween starts, so that clicks during its 0.2 seconds are already refused.
    m_closing = true;
    // A missing root also yields null here, so the one test below covers both cases in which no
    // tween can run.
    Tweens* tweens = root ? Engine::CurrentTweens() : nullptr;
    if (!tweens) {
        CloseWindow();
        return;
    }
    tweens->KillAll(root);
    tweens->Scale(*root, Vec3(0.f), kPopTime).SetLink(gameObject()).OnComplete([this] { CloseWindow(); });
}

void ExtraDiamondWindow::Register(ComponentRegistry& registry) {
    BaseWindowWrapper<ExtraDiamondWindow>::Register(registry);
}

}  // namespace fry
