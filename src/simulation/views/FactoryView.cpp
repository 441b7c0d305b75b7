// The factory view: floors by unlock, pieces from the start machine, the belt and panels.
#include "simulation/views/FactoryView.h"

#include <string>
#include <vector>

#include "economy/factory/FactoryInfo.h"
#include "framework/assets/ObjectPool.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "simulation/production/AnimDriver.h"
#include "simulation/production/AnimEventMgr.h"
#include "simulation/production/ProductionProxy.h"
#include "simulation/views/WorldViewMgr.h"

namespace fry {

namespace {
// Binds a factory's scene object to its FactoryInfo and takes the two apart again. SetData finds
// the children by path, places the unlocked floors, binds belt and panels, and hangs callbacks on
// the record. A piece is made in two stages: the record's createAction fires the start machine's
// Create trigger, and the animation event's createAction then takes a piece from the pool. These
// callbacks capture this, so Clear has to run while the record still exists and before the view
// goes away.
Transform* Child(GameObject* go, const char* path) {
    Transform* found = go ? go->transform().Find(path) : nullptr;
    if (go && !found) Log::Error(std::string("FactoryView: the factory has no child ") + path);
    return found;
}
GameObject* ChildObject(GameObject* go, const char* path) {
    Transform* t = Child(go, path);
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

// Level 0 gives 1, level 10 gives 1 + 4 × 0.25 = 2 and level 40 gives 5; nothing caps the result
// here.
float FactoryView::StartAnimSpeed(int startLevel) {
    return 1.f + 4.f * (static_cast<float>(startLevel) * 0.025f);
}

void FactoryView::InitView() {
    BuildingPanels& panels = BuildingPanels::Instance();
    startUI = panels.MakeFactoryUI();
    lockUI = panels.MakeFactoryLockUI();
}

void FactoryView::SetData(GameObject* instance, FactoryInfo* factoryInfo) {
    // startUI stands for both panels: they are made at the first binding and reused by later ones.
    if (!startUI) InitView();
    itemGO = instance;
    info = factoryInfo;
    const WorldLayout& layout = WorldViewMgr::Instance().Layout();
    floorRoot = Child(instance, "FloorRoot");
    if (floorRoot) floorRoot->SetLocalPosition(Vec3(0.f, 0.f, layout.floorRootZ));
    createPoint = Child(instance, "CreatePoint");
    if (createPoint) createPoint->SetLocalPosition(layout.createPoint);
    productionRoot = Child(instance, "FoodRoot");
    startMechAnim = ChildObject(instance, "Hair remover");
    if (startMechAnim) startMechAnim->transform().SetLocalPosition(layout.startMachine);
    animEvent = startMechAnim ? startMechAnim->GetComponentInChildren<AnimEventMgr>(true) : nullptr;
    // Locked floors are left out here and come later through UnlockFloor. The loop stops at the
    // shorter of the record's list and viewList.
    const auto& floors = info->InfoList();
    for (size_t i = 0; i < floors.size() && i < viewList.size(); ++i)
        if (floors[i]->CurState() == UnlockState::Unlock) PlaceFloor(static_cast<int>(i));
    beltView.SetData(ChildObject(instance, "Belt"), &info->beltInfo());
    startUI->SetData(ChildObject(instance, "Hair remover/Upgrade_UI"), info);
    lockUI->SetData(ChildObject(instance, "Lock_UI"), info);
    // Hooked up last, so a call from the record finds floors, belt and panels already bound.
    info->unlockAction = [this](int index) { UnlockFloor(index); };
    info->createAction = [this] { CreateAnim(); };
    info->refreshStartAnim = [this] { RefreshStartAnim(); };
    if (animEvent) animEvent->createAction = [this] { CreateProduction(); };
}

void FactoryView::PlaceFloor(int index) {
    const auto& floors = info->InfoList();
    if (index < 0 || index >= static_cast<int>(floors.size()) || index >= kFloorCount) return;
    // Pool names count from one: index 0 asks for "Floor1".
    GameObject* floor =
        ObjectPool::Instance().Get("Floor", "Floor" + std::to_string(index + 1), floorRoot, false);
    if (!floor) return;
    const float step = WorldViewMgr::Instance().Layout().floorStep;
    // Floors run towards negative z: with a floorStep of 2, index 3 would lie at z = -6.
    floor->transform().SetLocalPosition(Vec3(0.f, 0.f, -step * static_cast<float>(index)));
    viewList[static_cast<size_t>(index)].SetData(floor, floors[static_cast<size_t>(index)].get());
}

void FactoryView::Clear() {
    // The callbacks are dropped first, while info still points to the record.
    if (info) {
        info->unlockAction = nullptr;
        info->createAction = nullptr;
        info->refreshStartAnim = nullptr;
    }
    if (animEvent) animEvent->createAction = nullptr;
    for (int i = kFloorCount - 1; i >= 0; --i)
        viewList[static_cast<size_t>(i)].Clear();
    if (productionRoot) {
        // The loop walks its own list, because recycling may take pieces out from under
        // productionRoot. Children without a ProductionProxy stay where they are.
        const std::vector<Transform*> pieces = productionRoot->Children();
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
            if (ProductionProxy* piece = (*it)->gameObject().GetComponent<ProductionProxy>())
                piece->Recycle();
    }
    beltView.Clear();
    if (startUI) startUI->Clear();
    if (lockUI) lockUI->Clear();
    // The factory instance is only forgotten here, whereas each bound floor was returned to the
    // pool by its own Clear.
    itemGO = nullptr;
    info = nullptr;
    floorRoot = createPoint = productionRoot = nullptr;
    startMechAnim = nullptr;
    animEvent = nullptr;
}

// The floor's state is not checked as it is in SetData; an index out of range places nothing.
void FactoryView::UnlockFloor(int index) {
    PlaceFloor(index);
    beltView.Refresh();
    beltView.ClearOffset();
}

void FactoryView::RefreshUI() {
    if (!info) return;
    const auto& floors = info->InfoList();
    for (size_t i = 0; i < floors.size() && i < viewList.size(); ++i)
        if (floors[i]->CurState() == UnlockState::Unlock) viewList[i].upgradeUI->Refresh();
    // SetData makes both panels before it sets info, so past the test above they exist.
    startUI->Refresh();
    lockUI->Refresh();
}

void FactoryView::RefreshStartAnim() {
    if (!info) return;
    AnimDriver::SetSpeed(startMechAnim, StartAnimSpeed(info->StartLevel()));
    startUI->Refresh();
}

void FactoryView::CreateAnim() {
    AnimDriver::SetTrigger(startMechAnim, "Create");
}

void FactoryView::CreateProduction() {
    if (!info || !productionRoot) return;
    GameObject* go = ObjectPool::Instance().Get("Food", "Food", productionRoot, false);
    if (!go) return;
    Transform& t = go->transform();
    if (createPoint) t.SetPosition(createPoint->Position());
    // Rotation and scale are set anew, since a pooled piece can still carry those of its last use.
    t.SetRotation(Quat(1.f, 0.f, 0.f, 0.f));
    if (ProductionProxy* piece = go->GetComponent<ProductionProxy>()) piece->Create(info->GetStartGain());
    // Starts at nothing so that the tween can grow it to full size in 0.2 s.
    t.SetLocalScale(Vec3(0.f));
    if (Engine* engine = Engine::Current()) engine->GetTweens().Scale(t, Vec3(1.f), 0.2f);
}

void FactoryView::RefreshAnimSpeed() {
    for (FloorView& floor : viewList)
        if (floor.IsBound()) floor.RefreshAnimSpeed();
}

void FactoryView::PackAnim() {
    beltView.PackAnim();
}

}  // namespace fry
