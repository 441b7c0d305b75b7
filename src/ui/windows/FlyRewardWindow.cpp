// The rewarded bonus's offer window.
#include "ui/windows/FlyRewardWindow.h"

#include "economy/currency/CurrencyMgr.h"
#include "economy/missions/MissionInfo.h"
#include "framework/core/EnumName.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/refdata/RefEnums.h"
#include "framework/tools/ToolMgr.h"
#include "framework/tools/Util.h"
#include "framework/window/WindowMgr.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "sdk/AdManager.h"
#include "ui/hud/HudLook.h"
#include "ui/windows/MsgTipWindow.h"

namespace fry {

namespace {

// Presents one of three offers, cash, a boost or double income, and grants it after its
// advertisement. OpenWindow stores the kind and amount and dresses the panel before WindowMgr
// opens it. The three reward buttons share OnAdClick, and SuccessAD chooses the reward by
// curRewardType. That field and reward therefore carry the offer from opening to payment, and
// another OpenWindow call replaces them. The panel pops in by scale, while closing has no tween.
GameObject* Child(GameObject& root, std::string_view path) {
    Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// The boosts and double income both last three minutes.
constexpr const char* kThreeMinutes = "3 MINUTE";

}  // namespace

void FlyRewardWindow::OpenOffer(FlyRewardType type, double offered) {
    if (FlyRewardWindow* window = Instance())
        window->OpenWindow(type, offered);
    else
        Log::Error("open window fail window is null " + std::string(kClassName));
}

std::string FlyRewardWindow::AdName(FlyRewardType type) {
    // The enumerator's name becomes part of the advertisement's name, so renaming one changes what
    // OnAdClick passes to ShowRewardAD.
    return "FlyReword_" + EnumName(type);
}

void FlyRewardWindow::InitCtrl() {
    bg = transform().Find("Root/BG");
    btnClose = Util::GetChildControl<Button>(this, "Root/BG/btnClose");
    txtTitle = Util::GetChildControl<Text>(this, "Root/BG/txtTitle");
    txtDesc = Util::GetChildControl<Text>(this, "Root/BG/txtDesc");
    txtReward = Util::GetChildControl<Text>(this, "Root/BG/txtReward");
    doubleGain = Child(gameObject(), "Root/BG/Ac");
    money = Child(gameObject(), "Root/BG/Fr");
    boost = Child(gameObject(), "Root/BG/Sb");
    btnCollect = Util::GetChildControl<Button>(this, "Root/BG/Fr/btnCollect");
    btnBoost = Util::GetChildControl<Button>(this, "Root/BG/Sb/btnBoost");
    btnDoubleGain = Util::GetChildControl<Button>(this, "Root/BG/Ac/btnAutoCollect");
}

void FlyRewardWindow::OpenWindow(FlyRewardType type, double offered) {
    // The amount matters to the cash offer alone: only the Coin cases here and in SuccessAD read
    // it.
    reward = offered;
    curRewardType = type;
    const bool coin = type == FlyRewardType::Coin;
    // Every part is switched on or off at each call, because the same window serves all offers and
    // still wears the last one's look. Coin shows txtReward, money and btnCollect; the other two
    // kinds show txtDesc and their own group with its button.
    if (txtReward) txtReward->gameObject().SetActive(coin);
    HudLook::SetActive(money, coin);
    if (btnCollect) btnCollect->gameObject().SetActive(coin);
    if (txtDesc) txtDesc->gameObject().SetActive(!coin);
    HudLook::SetActive(doubleGain, type == FlyRewardType::DoubleGain);
    if (btnDoubleGain) btnDoubleGain->gameObject().SetActive(type == FlyRewardType::DoubleGain);
    HudLook::SetActive(boost, type == FlyRewardType::Boost);
    if (btnBoost) btnBoost->gameObject().SetActive(type == FlyRewardType::Boost);
    // Each case fills all three labels, although only one of txtDesc and txtReward is visible for
    // a given kind. A label therefore never keeps text from an earlier offer.
    switch (type) {
        case FlyRewardType::Coin:
            HudLook::SetText(txtTitle, "现金");
            HudLook::SetText(txtDesc, "Get extra cash!");
            HudLook::SetText(txtReward, ToolMgr::Instance().ACNum(offered, false, 3));
            break;
        case FlyRewardType::Boost:
            HudLook::SetText(txtTitle, "加速");
            HudLook::SetText(txtDesc, "加速机器");
            HudLook::SetText(txtReward, kThreeMinutes);
            break;
        case FlyRewardType::DoubleGain:
            HudLook::SetText(txtTitle, "双倍收益");
            HudLook::SetText(txtDesc, "获得双倍的钱！");
            HudLook::SetText(txtReward, kThreeMinutes);
            break;
    }
    // Opening comes last, when the labels and groups already match the new offer.
    WindowMgr::Instance().OpenWindow(std::string(kClassName));
}

void FlyRewardWindow::OnPreOpen() {
    // The panel is shrunk before the window opens, so it does not appear at full size ahead of the
    // pop-in.
    if (bg) bg->SetLocalScale(Vec3(0.f));
}

void FlyRewardWindow::OnOpen() {
    if (!bg) return;
    Tweens* tweens = Engine::CurrentTweens();
    if (!tweens) {
        // OnPreOpen left the scale at zero; with no tween to raise it, the panel would stay
        // invisible.
        bg->SetLocalScale(Vec3(1.f));
        return;
    }
    tweens->KillAll(bg);
    tweens->Scale(*bg, Vec3(1.f), kPopTime).SetLink(gameObject());
}

void FlyRewardWindow::InitMsg() {
    m_close.Listen(btnClose, [this] { OnCloseClick(); });
    // One handler is enough for the three buttons, since OpenWindow has already recorded which
    // offer is showing.
    m_collect.Listen(btnCollect, [this] { OnAdClick(); });
    m_boost.Listen(btnBoost, [this] { OnAdClick(); });
    m_double.Listen(btnDoubleGain, [this] { OnAdClick(); });
}

void FlyRewardWindow::ClearMsg() {
    m_close.Stop();
    m_collect.Stop();
    m_boost.Stop();
    m_double.Stop();
}

void FlyRewardWindow::OnCloseClick() {
    CloseWindow();
}

void FlyRewardWindow::OnAdClick() {
    AdManager* ads = AdManager::Instance();
    if (ads && ads->IsRewardADReady()) {
        // The window stays open behind the advertisement and is closed by SuccessAD. If none is
        // ready, the offer also stays, so the player can try again.
        ads->ShowRewardAD(AdName(curRewardType), [this] { SuccessAD(); });
        return;
    }
    MsgTipWindow::Show(MsgType::NoAD);
}

void FlyRewardWindow::SuccessAD() {
    // Boost and double income are only announced here and start in whoever handles the message;
    // cash is paid on the spot.
    switch (curRewardType) {
        case FlyRewardType::Boost:
            Send::SendMsg(SendType::OpenBoost);
            break;
        case FlyRewardType::DoubleGain:
            Send::SendMsg(SendType::OpenDoubleGain);
            break;
        case FlyRewardType::Coin: {
            CurrencyMgr& currency = CurrencyMgr::Instance();
            // SetGold takes the new total: 1500 gold and a reward of 300 give 1800. The number of
            // flying coins is a fixed constant and does not follow the amount.
            currency.SetGold(currency.Gold() + reward);
            Send::SendMsg(ShowFlyCoinMsg{CurrencyType::Gold, transform().Position(),
                                         MissionInfo::GOLD_FLY_COUNT, false});
            break;
        }
    }
    CloseWindow();
}

void FlyRewardWindow::Register(ComponentRegistry& registry) {
    BaseWindowWrapper<FlyRewardWindow>::Register(registry);
}

}  // namespace fry
