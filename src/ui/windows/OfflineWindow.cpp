// The offline-earnings offer.
#include "ui/windows/OfflineWindow.h"

#include <string>

#include "economy/currency/CurrencyMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/refdata/RefEnums.h"
#include "framework/tools/ToolMgr.h"
#include "framework/tools/Util.h"
#include "framework/window/WindowMgr.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "sdk/AdManager.h"
#include "ui/hud/HudLook.h"
#include "ui/windows/MsgTipWindow.h"

namespace fry {

// Turns a stretch of time away into a one-off gold payout and shows it in a window. OfflineOffer
// passes the time to the window's single instance, which works out the reward, keeps it in a field
// and opens. Either button ends in Collect and then a close: the close button pays the reward
// once, a finished advertisement pays it twice. Collect must come before the close, because it
// pays only while the window counts as open.
void OfflineOffer::OpenWindow(int64_t offlineTime) {
    if (OfflineWindow* window = OfflineWindow::Instance())
        window->OpenWindow(offlineTime);
    else
        Log::Error("open window fail window is null " + std::string(OfflineWindow::kClassName));
}

void OfflineWindow::InitCtrl() {
    btnClose = Util::GetChildControl<Button>(this, "Root/BG/btnClose");
    txtCount = Util::GetChildControl<Text>(this, "Root/BG/missionsBg/txtCash");
    btnAD = Util::GetChildControl<Button>(this, "Root/BG/btnAD");
}

void OfflineWindow::OpenWindow(int64_t offlineTime) {
    // An offer still open (a second return before collecting) is replaced, not added to.
    reward = WorldMgr::Instance().SecondIncome() * static_cast<double>(offlineTime);
    // This leaves before the label and the window are touched, so a return with no income or no
    // time away shows nothing.
    if (reward <= 0) return;
    HudLook::SetText(txtCount, ToolMgr::Instance().ACNum(reward, false, 3));
    WindowMgr::Instance().OpenWindow(std::string(kClassName));
}

void OfflineWindow::InitMsg() {
    m_close.Listen(btnClose, [this] { OnCloseClick(); });
    m_ad.Listen(btnAD, [this] { OnADClick(); });
}

void OfflineWindow::ClearMsg() {
    m_close.Stop();
    m_ad.Stop();
}

void OfflineWindow::OnCloseClick() {
    // The plain way out pays the reward as it stands, and it has to do so while hasOpen is still
    // true.
    Collect(1);
    CloseWindow();
}

void OfflineWindow::OnADClick() {
    AdManager* ads = AdManager::Instance();
    // When there is no manager or no advertisement is ready, the player gets a tip and this window
    // stays open, so the single reward can still be taken.
    if (ads && ads->IsRewardADReady()) {
        ads->ShowRewardAD(kAdName, [this] { SuccessAD(); });
        return;
    }
    MsgTipWindow::Show(MsgType::NoAD);
}

void OfflineWindow::SuccessAD() {
    Collect(2);
    CloseWindow();
}

void OfflineWindow::Collect(int mul) {
    // Paid once per opening: a window already closed (its offer taken) pays nothing more.
    if (!hasOpen) return;
    CurrencyMgr& currency = CurrencyMgr::Instance();
    // With a reward of 300 on a balance of 50, closing gives 50 + 300 * 1 = 350 and the
    // advertisement gives 50 + 300 * 2 = 650.
    currency.SetGold(currency.Gold() + reward * mul);
    Send::SendMsg(ShowFlyCoinMsg{CurrencyType::Gold, transform().Position(), kFlyCount, false});
}

void OfflineWindow::Register(ComponentRegistry& registry) {
    BaseWindowWrapper<OfflineWindow>::Register(registry);
}

}  // namespace fry
