// The HUD's top bar.
#include "ui/hud/TopPanel.h"

#include "economy/boosts/FlyRewardType.h"
#include "economy/factory/IFirstRunGuide.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/Send.h"
#include "framework/tools/ToolMgr.h"
#include "framework/tools/Util.h"
#include "framework/window/WindowMgr.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/hud/HudLook.h"
#include "ui/windows/FlyRewardWindow.h"

namespace fry {

namespace {

// Runs the top bar's buttons and its two reward counters. OnPreOpen sets the starting state, then
// messages switch the parts on and off while clicks open windows or send messages. InitMsg and
// ClearMsg are a pair: what the first subscribes or listens to, the second stops. Controls missing
// from the template stay null and are skipped wherever they are used.
GameObject* Child(GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// A world manager without a guide counts as a guide that is not running.
bool GuideRuns() {
    const IFirstRunGuide* guide = WorldMgr::Instance().Guide();
    return guide && guide->IsGuide();
}

}  // namespace

TopPanel::TopPanel(GameObject* root) : itemGO(root) {
    btnDouble = Util::GetChildControl<Button>(root, "Right/Button");
    boostGO = Child(root, "Left/Boost");
    txtBoost = Util::GetChildControl<Text>(root, "Left/Boost/Text");
    doubleGO = Child(root, "Left/Double");
    txtDouble = Util::GetChildControl<Text>(root, "Left/Double/Text");
    btnMap = Util::GetChildControl<Button>(root, "Right/Map");
    btnTip = Util::GetChildControl<Button>(root, "Right/Tips");
}

void TopPanel::OnPreOpen() {
    // Counters start hidden and appear when EnableCounter switches them on.
    HudLook::SetActive(boostGO, false);
    HudLook::SetActive(doubleGO, false);
    if (btnTip) btnTip->gameObject().SetActive(false);
    ShowDoubleIfEarning();
    ShowMapAfterGuide();
}

void TopPanel::ShowDoubleIfEarning() {
    // Doubling an income of 0 would give nothing, so the offer waits until the world earns.
    if (btnDouble) btnDouble->gameObject().SetActive(WorldMgr::Instance().SecondIncome() > 0);
}

void TopPanel::ShowMapAfterGuide() {
    if (btnMap) btnMap->gameObject().SetActive(!GuideRuns());
}

void TopPanel::InitMsg() {
    m_subscriptions.Add(this, &TopPanel::EnableCounter);
    m_subscriptions.Add(this, &TopPanel::RefreshCounter);
    // FinishGuide has two handlers: one checks the income again for the double button, the other
    // brings back the map button hidden during the guide.
    m_subscriptions.Add(SendType::FinishGuide, this, &TopPanel::EnableDoubleBtn);
    m_subscriptions.Add(SendType::FinishGuide, this, &TopPanel::EnableMapBtn);
    m_subscriptions.Add(this, &TopPanel::EnableTip);
    m_subscriptions.Add(SendType::RefreshWorld, this, &TopPanel::RefreshWorld);
    m_double.Listen(btnDouble, [this] { OnDoubleClick(); });
    m_map.Listen(btnMap, [this] { OnMapClick(); });
    m_tip.Listen(btnTip, [this] { OnTipClick(); });
}

void TopPanel::ClearMsg() {
    m_subscriptions.Clear();
    m_double.Stop();
    m_map.Stop();
    m_tip.Stop();
}

void TopPanel::EnableCounter(const EnableCounterMsg& msg) {
    const FlyRewardType type = msg.type;
    const bool on = msg.on;
    if (type == FlyRewardType::DoubleGain) {
        HudLook::SetActive(doubleGO, on);
        // The offer and its running counter replace each other: switching the counter on hides the
        // button, switching it off shows the button again without checking the income.
        if (btnDouble) btnDouble->gameObject().SetActive(!on);
    } else if (type == FlyRewardType::Boost) {
        HudLook::SetActive(boostGO, on);
    }
}

void TopPanel::RefreshCounter(const RefreshCounterMsg& msg) {
    const FlyRewardType type = msg.type;
    const float seconds = msg.secondsLeft;
    // Only these two reward types have a label; any other type gives null and the message is
    // ignored.
    Text* label = type == FlyRewardType::DoubleGain ? txtDouble
                  : type == FlyRewardType::Boost    ? txtBoost
                                                    : nullptr;
    if (label) HudLook::SetText(label, ToolMgr::Instance().GetTimeDesc(seconds, true));
}

void TopPanel::EnableDoubleBtn() {
    ShowDoubleIfEarning();
}

void TopPanel::EnableMapBtn() {
    ShowMapAfterGuide();
}

void TopPanel::EnableTip(const EnableTipMsg& msg) {
    if (btnTip) btnTip->gameObject().SetActive(msg.show);
}

void TopPanel::RefreshWorld() {
    // A tip shown in the previous state of the world does not carry over; the next EnableTip
    // decides again.
    if (btnTip) btnTip->gameObject().SetActive(false);
}

void TopPanel::OnDoubleClick() {
    // Opens the offer window rather than starting the reward; the bar itself changes only when
    // EnableCounter arrives.
    FlyRewardWindow::OpenOffer(FlyRewardType::DoubleGain, 0.0);
}

void TopPanel::OnMapClick() {
    WindowMgr::Instance().OpenWindow("MapWindow");
}

void TopPanel::OnTipClick() {
    // The bar does not move the view itself: it sends FocusOn and leaves the tip button as it is
    // until EnableTip or RefreshWorld changes it.
    Send::SendMsg(SendType::FocusOn);
}

}  // namespace fry
