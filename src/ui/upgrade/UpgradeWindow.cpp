// The upgrade-card window's tabs, card lists and slide tweens.
#include "ui/upgrade/UpgradeWindow.h"

#include "economy/EconomyMessages.h"
#include "economy/currency/MsgType.h"
#include "economy/upgrades/UpgradeMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/assets/ObjectPool.h"
#include "framework/core/Send.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/common/WindowParts.h"

namespace fry {

// Runs a two-tab panel of upgrade cards that slides in and out. Opening resets the state to the
// worker tab; from then on CheckType shows the tab named by curType and RefreshTab builds its
// cards on first use or refreshes them later. Gold changes take the same path. canAD is the shared
// leave to offer an advertisement: an opening or a tab change sets it, the DisableUpgradeAD
// message clears it. Both directions of movement go through Slide, which keeps one tween and
// closes the window after a slide-out.
void UpgradeWindow::InitCtrl() {
    const WindowParts parts(kClassName.data(), &gameObject());
    upgradeRoot = parts.Need<RectTransform>("Root/UpgradeRoot", "rect");
    btnClose = parts.Need<Button>("Root/UpgradeRoot/btnClose", "button");
    btnWorker = parts.Need<Button>("Root/UpgradeRoot/Worker/btnWorker", "button");
    btnWaiter = parts.Need<Button>("Root/UpgradeRoot/Waiter/btnWaiter", "button");
    if (Transform* lock = parts.NeedChild("Root/UpgradeRoot/Waiter/btnWaiter/imgLock"))
        imgLock = &lock->gameObject();
    txtTitle = parts.Need<Text>("Root/UpgradeRoot/txtTitle", "label");
    workerRoot = parts.NeedChild("Root/UpgradeRoot/WorkerRoot");
    waiterRoot = parts.NeedChild("Root/UpgradeRoot/WaiterRoot");
}

void UpgradeWindow::OnPreOpen() {
    // The start-up leaves the cards unbuilt (they play no part in the game); the window builds them for
    // whoever opens it.
    if (UpgradeMgr::Instance().InfoDic().Count() == 0) UpgradeMgr::Instance().Init();
    canAD = true;
    // A reopened window starts on the worker tab whatever tab it was left on. CheckType reads
    // curType, so it has to run after this.
    curType = UsingType::Worker;
    // The lock picture is set once per opening; ChangeToWaiter asks for the unlock again at the
    // click and does not rely on the picture.
    if (imgLock) imgLock->SetActive(!WorldMgr::Instance().CheckRestaurantUnlock());
    CheckType();
}

void UpgradeWindow::OnOpen() {
    if (!upgradeRoot) return;
    // Slide starts from wherever the panel stands, so the panel is put at -500 first and then
    // climbs to 300. Without this a reopened window would start from where its last slide ended,
    // such as -700.
    upgradeRoot->anchoredPosition = Vec2(0.f, kStartY);
    Slide(kOpenY, false);
}

void UpgradeWindow::InitMsg() {
    subscriptions.Add(SendType::GoldChange, this, &UpgradeWindow::RefreshAll);
    subscriptions.Add(SendType::DisableUpgradeAD, this, &UpgradeWindow::DisableUpgradeAD);
    subscriptions.Add(SendType::FinishGuide, this, &UpgradeWindow::FinishGuide);
    // AddListener's ids are kept because ClearMsg needs them to remove these same listeners.
    if (btnWorker) m_workerListener = btnWorker->onClick.AddListener([this] { ChangeToWorker(); });
    if (btnWaiter) m_waiterListener = btnWaiter->onClick.AddListener([this] { ChangeToWaiter(); });
    if (btnClose) m_closeListener = btnClose->onClick.AddListener([this] { OnCloseClick(); });
}

void UpgradeWindow::ClearMsg() {
    if (btnWorker) btnWorker->onClick.RemoveListener(m_workerListener);
    if (btnWaiter) btnWaiter->onClick.RemoveListener(m_waiterListener);
    if (btnClose) btnClose->onClick.RemoveListener(m_closeListener);
    m_workerListener = m_waiterListener = m_closeListener = 0;
}

void UpgradeWindow::CheckType() {
    const bool waiter = curType == UsingType::Waiter;
    if (workerRoot) workerRoot->gameObject().SetActive(!waiter);
    if (waiterRoot) waiterRoot->gameObject().SetActive(waiter);
    if (txtTitle) txtTitle->text = waiter ? kWaiterTitle : kWorkerTitle;
    if (waiter)
        RefreshWaiter();
    else
        RefreshWorker();
}

void UpgradeWindow::RefreshWorker() {
    RefreshTab(UsingType::Worker, workerRoot, "WorkerItem", workerViewList);
}

void UpgradeWindow::RefreshWaiter() {
    RefreshTab(UsingType::Waiter, waiterRoot, "WaiterItem", waiterViewList);
}

void UpgradeWindow::RefreshTab(UsingType type, Transform* tabRoot, const char* itemName,
                               std::vector<std::unique_ptr<UpgradeView>>& views) {
    // A filled list marks the tab as built. If the pool gave no card at all, the list stays empty
    // and the next call tries the build again.
    if (!views.empty()) {
        for (const auto& view : views)
            view->Refresh();
        return;
    }
    float y = 0.f;
    for (UpgradeInfo* info : UpgradeMgr::Instance().GetInfoList(type)) {
        GameObject* item = ObjectPool::Instance().Get("UI", itemName, tabRoot, false);
        if (!item) continue;  // the pool has said why
        // The cards stack down from the top of the tab's root, one card's height and a gap apart.
        if (auto* rect = item->GetComponent<RectTransform>()) {
            // The root's y grows upwards, so cards go to negative offsets: with cards 100 high
            // they sit at 0, -114 and -228. A card the pool could not give leaves no hole, because
            // y moves on only after a card is placed.
            rect->anchoredPosition.y = -y;
            y += rect->sizeDelta.y + kCardGap;
        }
        views.push_back(std::make_unique<UpgradeView>(item, info));
    }
}

void UpgradeWindow::ChangeToWorker() {
    // A click on the tab already shown stops here, before canAD is set, so it cannot bring the
    // advertisement offer back.
    if (curType == UsingType::Worker) return;
    canAD = true;
    curType = UsingType::Worker;
    CheckType();
}

void UpgradeWindow::ChangeToWaiter() {
    if (curType == UsingType::Waiter) return;
    if (!WorldMgr::Instance().CheckRestaurantUnlock()) {
        // The tip window is opened before the message is sent, because it takes its text from
        // SetMsgMsg; MsgTipWindow::Show keeps the same order.
        WindowMgr::Instance().OpenWindow("MsgTipWindow");
        Send::SendMsg(SetMsgMsg{MsgType::NotUnlockRestaurant});
        return;
    }
    canAD = true;
    curType = UsingType::Waiter;
    CheckType();
}

void UpgradeWindow::OnCloseClick() {
    // Both tests are needed: an active slide may be the slide-in, which a close may interrupt, and
    // m_closing stays true after a close without tweens until the next Slide.
    if (m_closing && m_slide.IsActive()) return;  // already on its way out
    Slide(kCloseY, true);
}

void UpgradeWindow::Slide(float toY, bool thenClose) {
    // The running slide is stopped first, or two tweens would write the same anchored y.
    m_slide.Kill();
    m_closing = thenClose;
    Tweens* tweens = Engine::CurrentTweens();
    // Without a panel or a tween system nothing would ever complete, so the end position is set
    // and the window closed at once.
    if (!upgradeRoot || !tweens) {
        if (upgradeRoot) upgradeRoot->anchoredPosition.y = toY;
        if (thenClose) CloseWindow();
        return;
    }
    RectTransform* rect = upgradeRoot;
    m_slide = tweens
                  ->To([rect] { return rect->anchoredPosition.y; },
                       [rect](float y) { rect->anchoredPosition.y = y; }, toY, kSlideTime)
                  .SetUpdate(true)
                  .SetLink(gameObject());
    if (thenClose)
        m_slide.OnComplete([this] {
            m_closing = false;
            CloseWindow();
        });
}

void UpgradeWindow::RefreshAll() {
    // Only the shown tab is refreshed; the hidden one catches up when a tab change runs CheckType.
    CheckType();
}

void UpgradeWindow::DisableUpgradeAD() {
    canAD = false;
}

void UpgradeWindow::FinishGuide() {
    OnCloseClick();
}

}  // namespace fry
