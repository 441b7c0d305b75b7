// The machine cycle: catch, take, change, put.
#include "simulation/production/MachineProxy.h"

#include "economy/boosts/ADMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/assets/ObjectPool.h"
#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/tools/ToolMgr.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "simulation/behaviours/SceneMarkers.h"
#include "simulation/production/AnimDriver.h"
#include "simulation/production/AnimEventMgr.h"
#include "simulation/production/ProductionProxy.h"

namespace fry {

// Runs a cycle started by a timer and carried on by animation events. While idle, Update counts up
// to duration and calls Hit, which casts a ray down and, on finding a piece due for this machine's
// type, keeps it in targetProduction, sets isWork and triggers the animation. The animation's
// events then call TakeProduction, ChangeProduction and PutProduction, which hide the real piece
// behind the display under m_foodRank and bring it back changed. PutProduction lets the piece go
// and clears isWork; until then no other piece can be caught.
std::string MachineProxy::LayerName(MachiningType t) {
    return "FoodRank" + std::to_string(static_cast<int>(t) + 1);
}

void MachineProxy::Awake() {
    EnsureInit();
}

// Does its work once, on Awake or on an earlier Hit, Create or Clear. m_init is set first, so a
// missing child is logged once and not on each attempt.
void MachineProxy::EnsureInit() {
    if (m_init) return;
    m_init = true;
    m_anim = &gameObject();
    m_eventMgr = gameObject().GetComponentInChildren<AnimEventMgr>(true);
    if (FoodRank* marker = gameObject().GetComponentInChildren<FoodRank>(true))
        m_foodRank = &marker->transform();
    m_hitPoint = transform().Find("HitPoint");
    if (!m_hitPoint) Log::Error("MachineProxy: " + gameObject().Name() + " has no child HitPoint");
    InitFood();
    if (m_eventMgr) {
        m_eventMgr->machineTakeAction = [this] { TakeProduction(); };
        m_eventMgr->machineChangeAction = [this] { ChangeProduction(); };
        m_eventMgr->machinePutAction = [this] { PutProduction(); };
    }
}

void MachineProxy::Update() {
    if (isWork) return;
    Engine* engine = Engine::Current();
    if (!engine) return;
    countTimer += engine->Time().DeltaTime();
    if (countTimer >= duration) {
        // The time beyond duration is dropped, so a long frame gives one attempt and not several.
        // The timer then stands still during work, and the wait after a put is a full duration
        // again.
        countTimer = 0.f;
        Hit();
    }
}

void MachineProxy::Hit() {
    EnsureInit();
    if (isWork || !m_hitPoint) return;
    const Ray ray{m_hitPoint->Position(), Vec3(0.f, -1.f, 0.f)};
    // The layer's name is put together and looked up only when the machine's type changed.
    if (!m_maskKnown || m_maskType != type) {
        m_mask = Layers::GetMask({LayerName(type)});
        m_maskType = type;
        m_maskKnown = true;
    }
    const uint32_t mask = m_mask;
    const auto hit = Physics::Raycast(scene(), ray, kRayLength, mask);
    if (!hit || !hit->gameObject) return;
    // The collider that was hit may sit on a child of the piece, so the search goes up through the
    // parents.
    ProductionProxy* piece = hit->gameObject->GetComponentInParent<ProductionProxy>();
    if (!piece) return;
    // Order: a piece is worked once per machine, and only after the machine before it in the line.
    if (piece->CheckMachiningType(type)) return;
    // The types are consecutive numbers from Cut = 0, so type 2 needs type 1 in the piece's list.
    // Cut has nothing before it.
    if (type != MachiningType::Cut &&
        !piece->CheckMachiningType(static_cast<MachiningType>(static_cast<int>(type) - 1)))
        return;
    targetProduction = piece;
    isWork = true;
    // This also enters the type in the piece's list, so the check above turns the same piece away
    // once it has been let go.
    piece->PauseMove(type);
    AnimDriver::SetTrigger(m_anim, "Work");
}

// A variant outside the look's children hides them all.
void MachineProxy::ShowOnly(Transform* look, int variant) {
    if (!look) return;
    for (int v = 0; v < look->ChildCount(); ++v)
        look->GetChild(v)->gameObject().SetActive(v == variant);
}

void MachineProxy::TakeProduction() {
    // Clear may drop the piece while the animation still plays; this check, repeated in the two
    // later steps, makes late events do nothing.
    if (!targetProduction) return;
    targetProduction->gameObject().SetActive(false);
    const int t = static_cast<int>(type);
    if (m_foodRank && t < m_foodRank->ChildCount()) {
        Transform* look = m_foodRank->GetChild(t);
        look->gameObject().SetActive(true);
        // Display child t is the piece as it arrives here and t + 1 as it leaves. A piece arriving
        // at Cut has no variant yet, so there is none to pick.
        if (type != MachiningType::Cut) ShowOnly(look, targetProduction->pieceIndex());
    }
}

void MachineProxy::ChangeProduction() {
    if (!targetProduction) return;
    const int t = static_cast<int>(type);
    if (m_foodRank && t < m_foodRank->ChildCount()) m_foodRank->GetChild(t)->gameObject().SetActive(false);
    int variant = targetProduction->pieceIndex();
    if (type == MachiningType::Cut) {
        // The cut decides the piece's shape for the rest of the line.
        variant = ToolMgr::Instance().Range(0, 3);
        // The index must be set before SetPiece below, which shows the variant child by it.
        targetProduction->SetPieceIndex(variant);
    }
    // The real piece is still hidden here; it takes on its new look now so that it is ready when
    // PutProduction shows it.
    targetProduction->SetPiece(type);
    if (m_foodRank && t + 1 < m_foodRank->ChildCount()) {
        Transform* look = m_foodRank->GetChild(t + 1);
        look->gameObject().SetActive(true);
        ShowOnly(look, variant);
    }
}

void MachineProxy::PutProduction() {
    if (!targetProduction) return;
    ProductionProxy* piece = targetProduction;
    // The piece must be active before it moves on: its Move returns at once for an inactive
    // object, which would end its route.
    piece->gameObject().SetActive(true);
    const int t = static_cast<int>(type);
    if (m_foodRank && t + 1 < m_foodRank->ChildCount())
        m_foodRank->GetChild(t + 1)->gameObject().SetActive(false);
    piece->ContinueMove(WorldMgr::Instance().GetGain(type), type);
    targetProduction = nullptr;
    isWork = false;
    // Missions count the machines from 1, so Cut, with t = 0, reports 1.
    Send::SendMsg(AddMissionRateMsg{MissionType::Process, static_cast<int32_t>(t + 1)});
}

void MachineProxy::Create() {
    EnsureInit();
    AnimDriver::SetTrigger(m_anim, "Create");
    ObjectPool& pool = ObjectPool::Instance();
    if (GameObject* smoke = pool.Get("Particle", "MachineSmoke", pool.PoolTrans(), false))
        smoke->transform().SetPosition(transform().Position());
}

void MachineProxy::Clear() {
    EnsureInit();
    // Only the reference goes: the piece is neither resumed nor recycled here.
    targetProduction = nullptr;
    isWork = false;
    AnimDriver::SetTrigger(m_anim, "Clear");
    InitFood();
}

void MachineProxy::RefreshAnimSpeed() {
    // Before EnsureInit has run m_anim is null; the fallback is the same object it will be set to.
    AnimDriver::SetSpeed(m_anim ? m_anim : &gameObject(), ADMgr::Instance().boostOpen ? 2.f : 1.f);
}

void MachineProxy::InitFood() {
    if (!m_foodRank) return;
    for (Transform* look : m_foodRank->Children())
        look->gameObject().SetActive(false);
}

}  // namespace fry
