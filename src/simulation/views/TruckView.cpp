// A truck's view.
#include "simulation/views/TruckView.h"

#include "economy/EconomyMessages.h"
#include "economy/currency/MsgType.h"
#include "economy/transport/TruckInfo.h"
#include "framework/assets/ObjectPool.h"
#include "framework/core/Send.h"
#include "framework/tools/ToolMgr.h"
#include "framework/window/WindowMgr.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace fry {

namespace {
// Binds a truck to its TruckInfo, shows its lock state and level, and moves its model with tweens.
// A delivery runs from MoveOut through ArriveOut to ArriveBack, with one Drive for each leg; the
// drive-in after an unlock uses only the last leg. m_tripInfo marks a trip under way and names its
// record. Listeners, callbacks and tweens capture this, so Clear has to run before the view is
// bound again.
Transform* Child(GameObject* go, const char* path) {
    Transform* found = go ? go->transform().Find(path) : nullptr;
    if (go && !found) Log::Error(std::string("TruckView: the truck has no child ") + path);
    return found;
}
// Null can mean a missing child, which is logged, or a child without the component, which is not.
template <class T>
T* ChildComponent(GameObject* go, const char* path) {
    Transform* t = Child(go, path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}
}  // namespace

void TruckView::SetData(GameObject* instance, TruckInfo* truckInfo) {
    itemGO = instance;
    info = truckInfo;
    Transform* lock = Child(instance, "Canvas/Lock");
    Transform* unlock = Child(instance, "Canvas/Unlock");
    lockGO = lock ? &lock->gameObject() : nullptr;
    unlockGO = unlock ? &unlock->gameObject() : nullptr;
    modelRoot = Child(instance, "ModelRoot");
    txtCost = ChildComponent<Text>(instance, "Canvas/Lock/txtCost");
    // This button sits on the Lock object itself, while the upgrade button has its own child.
    btnUnlock = lockGO ? lockGO->GetComponent<Button>() : nullptr;
    submitPoint = Child(instance, "SubmitPoint");
    btnUpgrade = ChildComponent<Button>(instance, "Canvas/Unlock/btnUpgrade");
    InitView();
    // The ids are kept for Clear: the button returns to the pool with its truck, and a listener
    // left on it would still call this view.
    if (btnUnlock) m_unlockListener = btnUnlock->onClick.AddListener([this] { OnUnlockClick(); });
    if (btnUpgrade) m_upgradeListener = btnUpgrade->onClick.AddListener([this] { OnUpgradeClick(); });
    info->unlockAction = [this] { Unlock(); };
    info->refreshAction = [this] { Refresh(); };
    info->moveAction = [this] { MoveOut(); };
}

void TruckView::InitView() {
    // The price is written once for each binding; Refresh does not touch it.
    if (txtCost && info) txtCost->text = ToolMgr::Instance().ACNum(info->GetUnlockCost(), false, 3);
    if (modelRoot) {
        // A pooled model may have been stopped part way through a trip, so it is put back at the
        // dock.
        Vec3 p = modelRoot->LocalPosition();
        modelRoot->SetLocalPosition(Vec3(p.x, p.y, waitZ));
    }
    Refresh();
}

void TruckView::Clear() {
    if (m_tripInfo) {
        // Stops the tween before the trip is ended by hand, so that its completion does not end
        // the trip again.
        if (Engine* engine = Engine::Current(); engine && modelRoot) engine->GetTweens().KillAll(modelRoot);
        EndTrip(*m_tripInfo);
    }
    if (btnUnlock) btnUnlock->onClick.RemoveListener(m_unlockListener);
    if (btnUpgrade) btnUpgrade->onClick.RemoveListener(m_upgradeListener);
    m_unlockListener = m_upgradeListener = 0;
    if (info) {
        info->unlockAction = nullptr;
        info->refreshAction = nullptr;
        info->moveAction = nullptr;
    }
    if (itemGO) ObjectPool::Instance().Recycle(itemGO, true);
    itemGO = nullptr;
    info = nullptr;
    lockGO = unlockGO = nullptr;
    modelRoot = submitPoint = nullptr;
    txtCost = nullptr;
    btnUnlock = btnUpgrade = nullptr;
}

void TruckView::Refresh() {
    if (!info) return;
    // In any state other than these two, both objects are hidden.
    if (lockGO) lockGO->SetActive(info->State() == UnlockState::WaitUnlock);
    if (unlockGO) unlockGO->SetActive(info->State() == UnlockState::Unlock);
    // Levels count from one: level 2 shows child 1 alone, and a level with no matching child shows
    // no model.
    if (modelRoot)
        for (int i = 0; i < modelRoot->ChildCount(); ++i)
            modelRoot->GetChild(i)->gameObject().SetActive(info->Level() == i + 1);
}

void TruckView::OnUnlockClick() {
    if (!info) return;
    // The record handles the purchase; this view's own Unlock is hooked to its unlockAction.
    if (info->CheckCanUnlock()) {
        info->Unlock();
        return;
    }
    WindowMgr::Instance().OpenWindow("MsgTipWindow");
    Send::SendMsg(SetMsgMsg{MsgType::NoDiamond});
}

void TruckView::OnUpgradeClick() {
    if (!info) return;
    WindowMgr::Instance().OpenWindow("TruckWindow");
    Send::SendMsg(SetTruckMsg{info});
}

void TruckView::Unlock() {
    if (!info || !modelRoot) return;
    const Vec3 p = modelRoot->LocalPosition();
    // Jumps to the far end first, so that the drive to waitZ is seen as an arrival.
    modelRoot->SetLocalPosition(Vec3(p.x, p.y, outZ));
    Refresh();
    m_tripInfo = info;
    // There is no load to deliver, so ending this drive early must not empty the truck.
    m_tripUnloads = false;
    Drive(waitZ, Ease::OutQuad, &TruckView::ArriveBack);
}

void TruckView::MoveOut() {
    if (!info || !modelRoot) return;
    // Loading is shut off before the truck leaves; ArriveBack or EndTrip turns it on again.
    info->SetCanSubmit(false);
    m_tripInfo = info;
    m_tripUnloads = true;
    Drive(outZ, Ease::InQuad, &TruckView::ArriveOut);
}

void TruckView::Drive(float z, Ease ease, void (*done)(TruckView&, TruckInfo&)) {
    Engine* engine = Engine::Current();
    // Callers set m_tripInfo first. The record is captured for the completion, so each leg
    // finishes on the one it started with.
    TruckInfo* trip = m_tripInfo;
    if (!engine || !trip) return;
    const Vec3 p = modelRoot->LocalPosition();
    engine->GetTweens()
        .LocalMove(*modelRoot, Vec3(p.x, p.y, z), kMoveTime)
        .SetEase(ease)
        .OnComplete([this, trip, done] { done(*this, *trip); });
}

// The load is emptied at the far end, after 3 s, and the return takes another 3 s. m_tripInfo
// stays set between the legs because Drive needs it.
void TruckView::ArriveOut(TruckView& view, TruckInfo& trip) {
    trip.ClearCapacity();
    view.Drive(waitZ, Ease::OutQuad, &TruckView::ArriveBack);
}

void TruckView::ArriveBack(TruckView& view, TruckInfo& trip) {
    // The trip is closed before loading is allowed, so a new trip started from that call would not
    // have its state wiped here.
    view.m_tripInfo = nullptr;
    view.m_tripUnloads = false;
    trip.SetCanSubmit(true);
}

void TruckView::EndTrip(TruckInfo& trip) {
    // As at the end of a normal trip: empty (a delivery) and loadable again, on the record that left.
    if (m_tripUnloads) trip.ClearCapacity();
    m_tripInfo = nullptr;
    m_tripUnloads = false;
    trip.SetCanSubmit(true);
}

}  // namespace fry
