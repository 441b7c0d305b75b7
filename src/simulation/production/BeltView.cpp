// The belt's layout, its storages and the hand-over to carriers.
#include "simulation/production/BeltView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "economy/factory/BeltInfo.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/assets/ObjectPool.h"
#include "framework/launch/CoDelegator.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "simulation/production/AnimDriver.h"
#include "simulation/production/IHandCarrier.h"
#include "simulation/production/ItemFlyProxy.h"
#include "simulation/production/ProductionProxy.h"
#include "simulation/views/WorldViewMgr.h"

namespace fry {

namespace {
// Binds the children of a belt object, lays them out for the unlocked floors, stacks pieces in a
// raw and a cooked storage and hands them one by one to carriers. SetData comes first and hooks
// AddSave into BeltInfo. AddSave moves a piece to its place or lands it at once, LandSave puts it
// under the storage root, and DelayGet takes pieces from the end of that root. The counts live in
// BeltInfo and can run ahead of the children while a piece is still moving.
Transform* FindChild(Transform* root, const char* path) {
    Transform* found = root ? root->Find(path) : nullptr;
    if (root && !found) Log::Error(std::string("BeltView: the belt has no child ") + path);
    return found;
}
GameObject* FindObject(Transform* root, const char* path) {
    Transform* found = FindChild(root, path);
    return found ? &found->gameObject() : nullptr;
}
void SetActive(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

BeltView::~BeltView() = default;

// With a null instance the parts simply become null and nothing is logged, since FindChild reports
// only children missing from a real root. The callback is set last, so the parts are bound and
// laid out before a piece can arrive through it.
void BeltView::SetData(GameObject* instance, BeltInfo* info) {
    m_itemGO = instance;
    m_info = info;
    Transform* belt = instance ? &instance->transform() : nullptr;
    m_finish = FindChild(belt, "Finish");
    m_finishTopLeft = FindObject(belt, "Finish/Processing point_5/Interface L");
    m_finishTopRight = FindObject(belt, "Finish/Processing point_5/Interface R");
    m_endSingle = FindObject(belt, "Finish/End/End_1");
    m_endDouble = FindObject(belt, "Finish/End/End_2");
    m_beltRoot = FindChild(belt, "BeltRoot");
    m_rankRoot = FindChild(belt, "PointRoot");
    m_finishPointRoot = FindChild(belt, "Finish/FinishPointRoot");
    m_singleFinishRoot = FindChild(belt, "Finish/OutPointRoot/Single");
    m_doubleFinishRoot = FindChild(belt, "Finish/OutPointRoot/Double");
    m_rawFoodRoot = FindChild(belt, "Finish/RawFoodRoot");
    m_cookedFoodRoot = FindChild(belt, "Finish/CookedFoodRoot");
    m_offsetRoot = FindChild(belt, "Finish/OffsetRoot");
    m_getPointRoot = FindChild(belt, "Finish/GetPointRoot");
    m_cookGetRoot = FindChild(belt, "Finish/CookGetRoot");
    Transform* raw = FindChild(belt, "Finish/Capacity/txtRaw");
    Transform* cooked = FindChild(belt, "Finish/Capacity/txtCooked");
    m_txtRaw = raw ? raw->gameObject().GetComponent<Text>() : nullptr;
    m_txtCooked = cooked ? cooked->gameObject().GetComponent<Text>() : nullptr;
    m_packAnim = FindObject(belt, "Finish/Baler");
    Refresh();
    if (m_info) m_info->addSaveAction = [this](bool isCooked, Transform* piece) { AddSave(isCooked, piece); };
}

// The callback is cut and both hand-overs are stopped before anything is recycled, so neither adds
// or takes pieces meanwhile. The roots are set to null only after their children have been
// recycled.
void BeltView::Clear() {
    if (m_info) m_info->addSaveAction = nullptr;
    StopGet(m_delayGetRaw);
    StopGet(m_delayGetCooked);
    RecycleChildren(m_offsetRoot);
    RecycleChildren(m_rawFoodRoot);
    RecycleChildren(m_cookedFoodRoot);
    m_itemGO = nullptr;
    m_info = nullptr;
    m_finish = m_beltRoot = m_rankRoot = m_finishPointRoot = m_singleFinishRoot = m_doubleFinishRoot =
        nullptr;
    m_rawFoodRoot = m_cookedFoodRoot = m_offsetRoot = m_getPointRoot = m_cookGetRoot = nullptr;
    m_finishTopLeft = m_finishTopRight = m_endSingle = m_endDouble = m_packAnim = nullptr;
    m_txtRaw = m_txtCooked = nullptr;
}

void BeltView::RecycleChildren(Transform* root) {
    if (!root) return;
    // A copy of the list, because recycling may take children off the root while the loop runs.
    const std::vector<Transform*> children = root->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject& go = (*it)->gameObject();
        if (ProductionProxy* piece = go.GetComponent<ProductionProxy>())
            piece->Recycle();
        else
            ObjectPool::Instance().Recycle(&go, true);
    }
}

void BeltView::Refresh() {
    WorldMgr& world = WorldMgr::Instance();
    const int n = std::clamp(world.GetUnlockFloorCount(), 0, 3);
    // When r is true the raw side makes the same shift of one unit everywhere: label and storage
    // go from x 0 to -1, the carry points from -1 to -2. The cooked label and the double end
    // appear with it.
    const bool r = world.CheckRestaurantCanUnlock();
    SetActive(m_finishTopLeft, n % 2 == 0);
    SetActive(m_finishTopRight, n % 2 == 1);
    if (m_txtRaw) m_txtRaw->transform().SetLocalPosition(Vec3(r ? -1.f : 0.f, 0.f, 0.f));
    if (m_txtCooked) m_txtCooked->gameObject().SetActive(r);
    RefreshCountUI();
    SetActive(m_endSingle, !r);
    SetActive(m_endDouble, r);
    const WorldLayout& layout = WorldViewMgr::Instance().Layout();
    // With two floors the end stands at beltEndZ minus twice floorStep. The clamped n is used, so
    // further floors do not move it beyond three steps.
    if (m_finish)
        m_finish->SetPosition(Vec3(0.f, 0.f, layout.beltEndZ - layout.floorStep * static_cast<float>(n)));
    // There is one belt piece more than there are floors: with n 0, child 0 is still shown.
    if (m_beltRoot)
        for (int k = 0; k < m_beltRoot->ChildCount(); ++k)
            m_beltRoot->GetChild(k)->gameObject().SetActive(k <= n);
    if (m_rawFoodRoot) {
        Vec3 p = m_rawFoodRoot->LocalPosition();
        p.x = r ? -1.f : 0.f;
        m_rawFoodRoot->SetLocalPosition(p);
    }
    if (m_getPointRoot) {
        Vec3 p = m_getPointRoot->LocalPosition();
        p.x = r ? -2.f : -1.f;
        m_getPointRoot->SetLocalPosition(p);
    }
}

void BeltView::RefreshCountUI() {
    if (!m_info) return;
    const std::string max = "/" + std::to_string(BeltInfo::MAX_COUNT);
    if (m_txtRaw) m_txtRaw->text = std::to_string(m_info->rawCount) + max;
    if (m_txtCooked) m_txtCooked->text = std::to_string(m_info->cookedCount) + max;
}

Transform* BeltView::GetPointRoot(int rank) const {
    const int n = WorldMgr::Instance().GetUnlockFloorCount();
    // With one floor the limit is 2, so ranks 0 and 1 are belt segments and rank 2 is the finish.
    // From three floors on the limit stays at 4. A rank without a child of its own also gets the
    // finish.
    if (rank < std::clamp(n + 1, 1, 4) && m_rankRoot && rank >= 0 && rank < m_rankRoot->ChildCount())
        return m_rankRoot->GetChild(rank);
    return m_finishPointRoot;
}

Transform* BeltView::GetOutRoot(bool isCooked) const {
    // With the restaurant available, raw pieces leave by child 0 and cooked ones by child 1; a
    // missing child gives null. Otherwise both kinds share the single way out.
    if (WorldMgr::Instance().CheckRestaurantCanUnlock()) {
        const int child = isCooked ? 1 : 0;
        if (m_doubleFinishRoot && child < m_doubleFinishRoot->ChildCount())
            return m_doubleFinishRoot->GetChild(child);
        return nullptr;
    }
    return m_singleFinishRoot;
}

Transform* BeltView::GetCarryPoint(int index) const {
    return m_getPointRoot && index >= 0 && index < m_getPointRoot->ChildCount()
               ? m_getPointRoot->GetChild(index)
               : nullptr;
}

Transform* BeltView::GetCookGetPoint(int index) const {
    return m_cookGetRoot && index >= 0 && index < m_cookGetRoot->ChildCount() ? m_cookGetRoot->GetChild(index)
                                                                              : nullptr;
}

// Integer division gives the row and the remainder the place in it: index 8 is row 1, place 2, so
// y is 0.4 and z is 1.5.
Vec3 BeltView::StackOffset(int index) {
    return Vec3(0.f, static_cast<float>(index / kRowLength) * kRowStep,
                static_cast<float>(index % kRowLength) * kPieceStep);
}

void BeltView::AddSave(bool isCooked, Transform* piece) {
    if (!m_info || !piece) return;
    // The count already includes this piece, so its place is c - 1. The sixth piece gets index 5
    // and still moves there; the seventh is past the first row and lands at once.
    const int c = m_info->GetSaveCount(isCooked);
    Transform* root = GetStorageRoot(isCooked);
    Engine* engine = Engine::Current();
    if (c > kRowLength || !root || !engine) {
        LandSave(isCooked, piece);
        return;
    }
    const Vec3 target = root->Position() + StackOffset(c - 1);
    const ProductionProxy* proxy = piece->gameObject().GetComponent<ProductionProxy>();
    const float speed = proxy ? proxy->moveSpeed() : ProductionProxy::kMoveSpeed;
    // Distance over speed with linear easing keeps the pace of the piece steady: 3 units at speed
    // 2 take 1.5 seconds.
    const float duration = glm::distance(piece->Position(), target) / speed;
    // Until the move completes the piece is no child of the storage root, so DelayGet cannot hand
    // it over in mid-move.
    engine->GetTweens()
        .Move(*piece, target, duration)
        .SetEase(Ease::Linear)
        .OnComplete([this, isCooked, piece] { LandSave(isCooked, piece); });
}

// Does nothing once Clear has dropped the root and the info. The piece must be a child before
// RefreshSave gives it a place, and the wait check comes last, so that a hand-over it starts finds
// the piece in the storage.
void BeltView::LandSave(bool isCooked, Transform* piece) {
    Transform* root = GetStorageRoot(isCooked);
    if (!root || !m_info) return;
    piece->SetParent(root, true);
    RefreshSave(isCooked);
    RefreshCountUI();
    if (isCooked)
        m_info->CheckCookedWait();
    else
        m_info->CheckRawWait();
}

void BeltView::RefreshSave(bool isCooked) {
    Transform* root = GetStorageRoot(isCooked);
    if (!root) return;
    // The place follows from the child order alone, not from the order of counting, so pieces that
    // land out of turn still leave no gap.
    for (int a = 0; a < root->ChildCount(); ++a) {
        Transform* child = root->GetChild(a);
        child->SetLocalPosition(StackOffset(a));
        child->SetLocalEulerAngles(Vec3(0.f));
    }
}

void BeltView::ClearOffset() {
    if (!m_offsetRoot) return;
    Engine* engine = Engine::Current();
    // A copy, since LandSave moves pieces out of m_offsetRoot during the loop.
    const std::vector<Transform*> children = m_offsetRoot->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Transform* t = *it;
        ProductionProxy* piece = t->gameObject().GetComponent<ProductionProxy>();
        if (!piece) continue;
        if (piece->isSaved()) {
            // Already counted and on its way to the stack: it lands now instead of being counted again.
            if (engine) engine->GetTweens().KillAll(t);
            LandSave(piece->isCooked(), t);
        } else {
            piece->ClearOffset();
        }
    }
}

void BeltView::GetRaw(IHandCarrier* worker) {
    StartGet(false, worker);
}

void BeltView::GetCooked(IHandCarrier* waiter) {
    StartGet(true, waiter);
}

void BeltView::StartGet(bool isCooked, IHandCarrier* carrier) {
    if (!m_info || !carrier) return;
    RoutineHandle& slot = isCooked ? m_delayGetCooked : m_delayGetRaw;
    // DelayGet runs up to its first wait inside this call, so the first piece may already be on
    // its way when the handle comes back.
    const RoutineHandle handle = CoDelegator::StartRoutine(DelayGet(isCooked, carrier));
    // A routine that ended inside its own start (nothing to hand over) leaves the slot to any it started.
    Engine* engine = Engine::Current();
    if (engine && engine->GetRoutines().IsRunning(handle)) slot = handle;
}

// Takes the handle by reference and empties it, so the slot does not keep pointing at a stopped
// routine.
void BeltView::StopGet(RoutineHandle& handle) {
    if (handle) CoDelegator::StopRoutine(handle);
    handle = {};
}

bool BeltView::IsGettingRaw() const {
    Engine* engine = Engine::Current();
    // A set handle alone is not enough, as the routine behind it may have ended; the scheduler has
    // the last word.
    return engine && m_delayGetRaw && engine->GetRoutines().IsRunning(m_delayGetRaw);
}

bool BeltView::IsGettingCooked() const {
    Engine* engine = Engine::Current();
    return engine && m_delayGetCooked && engine->GetRoutines().IsRunning(m_delayGetCooked);
}

// Hands over one piece per step until the carrier is full or the storage is empty. A full carrier
// leaves the queue and goes to submit; with an empty storage it goes back to waiting and is not
// removed from the queue. StartGet has already ruled out a null info or carrier.
Routine BeltView::DelayGet(bool isCooked, IHandCarrier* carrier) {
    BeltInfo* info = m_info;
    Transform* root = GetStorageRoot(isCooked);
    info->SetGetting(isCooked, true);
    // The load before the first piece, read once because AddCapacity raises it in the loop. A
    // carrier that already holds 2 gets its new pieces as numbers 3, 4 and so on.
    const int offsetCount = carrier->CurCapacity();
    int count = 0;
    while (true) {
        if (carrier->CheckSpace() <= 0 || !root || root->ChildCount() == 0) {
            (isCooked ? m_delayGetCooked : m_delayGetRaw) = {};
            if (carrier->CheckSpace() <= 0) {
                // The flag must fall before the wait check further down, or this hand-over would
                // still count as running when the next carrier is looked for.
                info->SetGetting(isCooked, false);
                // The raw side passes its carrier as the second argument and the cooked side as
                // the third; the other one is null.
                info->RemoveWait(isCooked, isCooked ? nullptr : carrier, isCooked ? carrier : nullptr);
                carrier->SwitchState(WorkerState::MoveToSubmit);
                if (isCooked)
                    info->CheckCookedWait();
                else
                    info->CheckRawWait();
            } else {
                // Back to waiting while the hand-over still counts as running: a piece counted but still on
                // its way to the stack must not restart the hand-over at once (it would find nothing again
                // and again); its landing serves the queue instead.
                carrier->SwitchState(WorkerState::Wait);
                info->SetGetting(isCooked, false);
            }
            co_return;
        }
        count += 1;
        info->DecreaseSaveCapacity(isCooked);
        RefreshCountUI();
        // The load rises when the piece sets off, not when it arrives, so it includes pieces still
        // in the air.
        carrier->AddCapacity(true);
        // The last child has the highest stack place, so taking it leaves no gap and the rest need
        // no new layout.
        Transform* piece = root->GetChild(root->ChildCount() - 1);
        // Taken out of the storage before it flies, so that ChildCount in the next pass no longer
        // includes it.
        piece->SetParent(WorldViewMgr::Instance().GetOffsetParent(), true);
        if (ItemFlyProxy* fly = piece->gameObject().GetComponent<ItemFlyProxy>()) {
            fly->FlyTo(piece->Position(), carrier, offsetCount + count);
        } else if (Transform* hands = carrier->GetFlyPoint()) {
            piece->SetParent(hands, true);
            carrier->RefreshHand();
        }
        co_await WaitSeconds(kHandOverStep);
    }
}

void BeltView::PackAnim() {
    // A belt without a baler needs no check here, since AnimDriver skips a null object.
    AnimDriver::SetTrigger(m_packAnim, "Pack");
}

}  // namespace fry
