// The HUD's registration.
#include "ui/hud/HudComponents.h"

#include "economy/boosts/OfflineMgr.h"
#include "ui/hud/BattleWindow.h"
#include "ui/hud/FxCoinProxy.h"
#include "ui/hud/LoadingWindow.h"
#include "ui/hud/TopDataWindow.h"
#include "ui/windows/ExtraDiamondWindow.h"
#include "ui/windows/FlyRewardWindow.h"
#include "ui/windows/MsgTipWindow.h"
#include "ui/windows/OfflineWindow.h"

namespace fry {

namespace {

// Ties the HUD to the rest of the game at start-up: RegisterHudComponents passes one registry to
// each window type and the coin, and InstallHud gives OfflineMgr a pointer to this object. It has
// static storage, so the pointer stays good until the program exits.
OfflineOffer kOfflineOffer;

}  // namespace

void RegisterHudComponents(ComponentRegistry& registry) {
    BattleWindow::Register(registry);
    TopDataWindow::Register(registry);
    LoadingWindow::Register(registry);
    FxCoinProxy::Register(registry);
    MsgTipWindow::Register(registry);
    ExtraDiamondWindow::Register(registry);
    FlyRewardWindow::Register(registry);
    OfflineWindow::Register(registry);
}

void InstallHud() {
    OfflineMgr::Instance().SetOfflineWindow(&kOfflineOffer);
}

}  // namespace fry
