// The truck yard's view.
#include "simulation/views/CarView.h"

#include <algorithm>
#include <string>

#include "economy/transport/CarInfo.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/assets/ObjectPool.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "simulation/views/WorldViewMgr.h"

namespace fry {

// Ties the yard's scene object to its CarInfo. SetData finds the roots, binds the worker panel,
// fills the yard with pooled trucks and hooks two callbacks into the info, through which the model
// later asks for Refresh and RefreshPeopleUI. Clear unhooks them before it drops its pointers,
// after which SetData can bind the view again.
void CarView::InitView() {
    workerUI = BuildingPanels::Instance().MakeWorkerUI();
}

void CarView::SetData(GameObject* instance, CarInfo* carInfo) {
    // The panel is made on the first binding and kept through Clear, so later bindings reuse it.
    if (!workerUI) InitView();
    itemGO = instance;
    info = carInfo;
    carRoot = instance->transform().Find("CarRoot");
    workerRoot = instance->transform().Find("WorkerRoot");
    if (!carRoot) Log::Error("CarView: the yard has no child CarRoot");
    if (!workerRoot) Log::Error("CarView: the yard has no child WorkerRoot");
    Transform* panel = instance->transform().Find("WorkerUI");
    workerUI->SetData(panel ? &panel->gameObject() : nullptr, info);
    InitCar();
    // Both callbacks hold this view's address, so they must be unhooked before the view goes away.
    info->refreshAction = [this] { Refresh(); };
    info->refreshUIAction = [this] { RefreshPeopleUI(); };
}

void CarView::InitCar() {
    const auto& trucks = info->InfoList();
    for (size_t i = 0; i < trucks.size() && i < viewList.size(); ++i) {
        GameObject* truck = ObjectPool::Instance().Get("Item", "Car", carRoot, false);
        if (!truck) continue;
        truck->transform().SetRotation(Quat(1.f, 0.f, 0.f, 0.f));
        // The place in the row follows the truck's position among the root's children, not i: the
        // child at index 2 stands two truckSteps along x and fills viewList slot 2.
        const int k = truck->transform().GetSiblingIndex();
        const float step = WorldViewMgr::Instance().Layout().truckStep;
        truck->transform().SetLocalPosition(Vec3(step * static_cast<float>(k), 0.f, 0.f));
        if (k >= 0 && k < kTruckCount) viewList[static_cast<size_t>(k)].SetData(truck, trucks[i].get());
    }
    Refresh();
}

void CarView::Clear() {
    if (info) {
        info->refreshAction = nullptr;
        info->refreshUIAction = nullptr;
    }
    if (workerUI) workerUI->Clear();
    for (TruckView& truck : viewList)
        truck.Clear();
    itemGO = nullptr;
    info = nullptr;
    workerRoot = carRoot = nullptr;
}

void CarView::Refresh() {
    if (!itemGO) return;
    // The yard moves one floorStep for each unlocked floor, up to three: two floors put it at
    // yardZ - 2 × floorStep, and five leave it at yardZ - 3 × floorStep. Its own x is kept.
    const int n = std::min(WorldMgr::Instance().GetUnlockFloorCount(), 3);
    const Vec3 p = itemGO->transform().Position();
    const WorldLayout& layout = WorldViewMgr::Instance().Layout();
    itemGO->transform().SetPosition(Vec3(p.x, 0.f, layout.yardZ - layout.floorStep * static_cast<float>(n)));
}

void CarView::RefreshPeopleUI() {
    if (workerUI) workerUI->Refresh();
}

Transform* CarView::GetSubmitPoint(int index) const {
    if (index < 0 || index >= kTruckCount) return nullptr;
    return viewList[static_cast<size_t>(index)].GetSubmitPoint();
}

}  // namespace fry
