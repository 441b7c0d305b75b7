// A product piece's route, machining and packing.
#include "simulation/production/ProductionProxy.h"

#include "economy/worlds/WorldMgr.h"
#include "framework/assets/ObjectPool.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/tools/ToolMgr.h"
#include "platform/engine/Engine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/TextMesh.h"
#include "simulation/production/ItemFlyProxy.h"
#include "simulation/views/WorldViewMgr.h"

namespace fry {

// Walks a piece along route segments by a chain of tweens, each one starting the next through Move
// when it completes. m_moveRank picks the segment and m_moveIndex the next point in it; when the
// points run out, m_isLast and m_isPack decide whether the piece goes to another segment, is
// packed or is stored. Machines break into this with PauseMove, change the look, and resume it
// with ContinueMove, which adds to the piece's value. Pieces are pooled, so Create clears the
// previous trip's state before a new one starts.
void ProductionProxy::Awake() {
    EnsureInit();
}

void ProductionProxy::EnsureInit() {
    if (m_init) return;
    m_init = true;
    Transform& t = transform();
    if (Transform* text = t.Find("Text")) m_txtMoney = text->gameObject().GetComponent<TextMesh>();
    m_plateRoot = t.Find("PlateRoot");
    m_rankRoot = t.Find("FoodRank");
    if (Transform* steam = t.Find("steamFX")) m_steamFX = &steam->gameObject();
    m_fly = gameObject().GetComponent<ItemFlyProxy>();
    if (!m_rankRoot) Log::Error("ProductionProxy: " + gameObject().Name() + " has no child FoodRank");
}

void ProductionProxy::Create(double offsetGain) {
    EnsureInit();
    ResetData();
    // Set after ResetData, which zeroes it. ResetData has already written the label for 0, so
    // RefreshRank runs again below to show this value.
    m_gain = offsetGain;
    if (m_plateRoot)
        for (Transform* plate : m_plateRoot->Children())
            plate->gameObject().SetActive(false);
    RefreshRank();
    StartMove();
}

void ProductionProxy::ResetData() {
    EnsureInit();
    m_moveRank = 0;
    m_moveIndex = 0;
    m_gain = 0.0;
    m_pieceIndex = 0;
    m_curPieceRoot = m_rankRoot && m_rankRoot->ChildCount() > 0 ? m_rankRoot->GetChild(0) : nullptr;
    m_curPointRoot = nullptr;
    m_isCooked = false;
    m_isLast = false;
    m_isPack = false;
    m_isSaved = false;
    // This forgets the tween without stopping it; a caller with a move under way must kill it
    // first, as Recycle does.
    m_moveTweener = {};
    m_addList.clear();
    RefreshRank();
}

void ProductionProxy::RefreshRank() {
    if (m_txtMoney) m_txtMoney->text = ToolMgr::Instance().ACNum(m_gain, false, 3);
    SetMoneyVisible(true);
    if (!m_rankRoot) return;
    // The child is chosen by m_pieceIndex, which is 0 whenever this class calls here, so child 0,
    // the unprocessed look, is shown.
    for (int k = 0; k < m_rankRoot->ChildCount(); ++k)
        m_rankRoot->GetChild(k)->gameObject().SetActive(k == m_pieceIndex);
}

void ProductionProxy::StartMove() {
    m_curPointRoot = WorldViewMgr::Instance().GetPointRoot(m_moveRank);
    SetSteam(false);
    Move();
}

void ProductionProxy::Move() {
    if (!gameObject().ActiveInHierarchy()) return;
    // A missing segment counts as having no points, so the piece goes straight on to what follows
    // it.
    const int count = m_curPointRoot ? m_curPointRoot->ChildCount() : 0;
    if (m_moveIndex < count) {
        Tweens* tweens = Engine::CurrentTweens();
        if (!tweens) return;
        // The point's position is read once, at the start of the step; if the point moves later,
        // this tween still heads for the old place.
        const Vec3 target = m_curPointRoot->GetChild(m_moveIndex)->Position();
        // Time is distance over speed, so the pace stays even whatever the gaps: 3 units at speed
        // 1 take 3 seconds.
        const float duration = glm::distance(transform().Position(), target) / m_moveSpeed;
        // Kept for the label check on arrival: with five points count - 2 is 3, so the label goes
        // at the last point but one.
        const int targeted = m_moveIndex;
        m_moveTweener = tweens->Move(transform(), target, duration)
                            .SetEase(Ease::Linear)
                            .OnComplete([this, targeted, count] {
                                m_moveTweener = {};
                                m_moveIndex += 1;
                                // The label goes before the piece enters the baler.
                                if (targeted == count - 2 && !m_isPack && m_isLast) SetMoneyVisible(false);
                                Move();
                            });
        return;
    }
    // m_isPack must be tested before m_isLast, which stays true after packing; the other way round
    // the piece would be packed again at the end of the chute and never stored.
    if (m_isPack) {
        if (!WorldMgr::Instance().CheckSaveMax(m_isCooked))
            CheckLastMove();
        else
            Recycle();  // the storage is full: the piece and its value are lost
    } else if (m_isLast) {
        CheckFinish();
    } else {
        NextMoveRank();
    }
}

void ProductionProxy::NextMoveRank() {
    m_moveRank += 1;
    WorldViewMgr& views = WorldViewMgr::Instance();
    m_curPointRoot = views.GetPointRoot(m_moveRank);
    const int floors = WorldMgr::Instance().GetUnlockFloorCount();
    // With two floors unlocked, ranks 1 and 2 are ordinary segments and rank 3 is the finish. Rank
    // 4 is the finish whatever the count.
    m_isLast = floors < m_moveRank || m_moveRank == 4;
    if (m_isLast) {
        // On the finish the piece rides with the belt's end, which moves when a floor is added.
        if (Transform* offset = views.GetOffsetRoot()) transform().SetParent(offset, true);
    }
    m_moveIndex = 0;
    Move();
}

void ProductionProxy::CheckFinish() {
    Send::SendMsg(SendType::PackAnim);
    m_isPack = true;
    ShowPlate();
    // The way out depends on whether the piece was fried. Move then walks it like any segment, and
    // m_isPack turns its end into storing.
    m_curPointRoot = WorldViewMgr::Instance().GetOutRoot(m_isCooked);
    m_moveIndex = 0;
    Move();
}

void ProductionProxy::CheckLastMove() {
    SendSave();
}

void ProductionProxy::SendSave() {
    // Set before the message goes out, so a receiver that runs during the send already sees the
    // piece as counted, and ClearOffset leaves it alone from here on.
    m_isSaved = true;
    Send::SendMsg(AddSaveCapacityMsg{m_isCooked, &transform()});
}

void ProductionProxy::ClearOffset() {
    // A piece already counted is on its way into the storage; counting it again would make a piece of
    // nothing.
    if (m_isSaved) return;
    m_isPack = true;
    // The step under way must end here, or its completion would call Move on a piece already
    // stored or back in the pool.
    m_moveTweener.Kill();
    m_moveTweener = {};
    SetMoneyVisible(false);
    ShowPlate();
    m_moveIndex = 0;
    // The same rule as at the end of the chute: with no room left the piece goes back to the pool
    // uncounted.
    if (WorldMgr::Instance().CheckSaveMax(m_isCooked))
        Recycle();
    else
        SendSave();
}

void ProductionProxy::Recycle() {
    m_moveTweener.Kill();
    // Flights of ItemFlyProxy are keyed by this transform too, so they stop here as well. The
    // kills come before ResetData, which clears the tween handle.
    if (Tweens* tweens = Engine::CurrentTweens()) tweens->KillAll(&transform());
    ResetData();
    ObjectPool::Instance().Recycle(&gameObject(), true);
}

void ProductionProxy::PauseMove(MachiningType type) {
    if (Tweens* tweens = Engine::CurrentTweens()) tweens->PauseAll(&transform());
    // The type is listed when the machine catches the piece, not when it finishes.
    m_addList.push_back(type);
    const int look = static_cast<int>(type) + 1;
    // Only the pointer moves on here. The old look stays until SetPiece runs in the middle of the
    // machine's animation.
    if (m_rankRoot && look < m_rankRoot->ChildCount()) m_curPieceRoot = m_rankRoot->GetChild(look);
}

void ProductionProxy::ContinueMove(double addGain, MachiningType type) {
    if (Tweens* tweens = Engine::CurrentTweens()) tweens->PlayAll(&transform());
    m_gain += addGain;
    if (m_txtMoney) m_txtMoney->text = ToolMgr::Instance().ACNum(m_gain, false, 3);
    if (type == MachiningType::Fry) SetSteam(true);
}

bool ProductionProxy::CheckMachiningType(MachiningType type) const {
    for (MachiningType done : m_addList)
        if (done == type) return true;
    return false;
}

// The look shown is m_curPieceRoot, as PauseMove left it, and not one found from type; type only
// decides whether the piece becomes cooked. With m_curPieceRoot null every look is hidden.
void ProductionProxy::SetPiece(MachiningType type) {
    if (m_rankRoot) {
        for (Transform* look : m_rankRoot->Children()) {
            const bool shown = look == m_curPieceRoot;
            look->gameObject().SetActive(shown);
            if (!shown) continue;
            for (int v = 0; v < look->ChildCount(); ++v)
                look->GetChild(v)->gameObject().SetActive(v == m_pieceIndex);
        }
    }
    if (type == MachiningType::Fry) m_isCooked = true;
}

void ProductionProxy::SetPieceIndex(int index) {
    m_pieceIndex = index;
    // Redraws the current look with the new variant; passing Cut leaves m_isCooked as it was.
    SetPiece(MachiningType::Cut);
}

void ProductionProxy::SetMoneyVisible(bool visible) {
    if (m_txtMoney) m_txtMoney->gameObject().SetActive(visible);
}

// Plate 0 is for cooked pieces and 1 for uncooked, so m_isCooked must be final by now. Plates are
// only switched on here; Create hides them for the next trip.
void ProductionProxy::ShowPlate() {
    const int child = m_isCooked ? 0 : 1;
    if (m_plateRoot && child < m_plateRoot->ChildCount())
        m_plateRoot->GetChild(child)->gameObject().SetActive(true);
}

void ProductionProxy::SetSteam(bool visible) {
    if (!m_steamFX) return;
    m_steamFX->SetActive(visible);
    if (visible)
        if (ParticleSystem* fx = m_steamFX->GetComponent<ParticleSystem>()) fx->Play();
}

}  // namespace fry
