// The bound world's truck yard: its three trucks, where porters appear, and the porter panel.
#pragma once

#include <array>
#include <memory>

#include "simulation/views/BuildingPanels.h"
#include "simulation/views/TruckView.h"

namespace fry {

class CarInfo;
class GameObject;
class Transform;

class CarView {
public:
    static constexpr int kTruckCount = 3;

    CarView() = default;
    CarView(const CarView&) = delete;
    CarView& operator=(const CarView&) = delete;

    void InitView();
    void SetData(GameObject* instance, CarInfo* carInfo);
    void InitCar();
    void Clear();
    bool IsBound() const { return itemGO != nullptr; }
    // The yard stands at the layout's yardZ with no floor and follows the belt's end down, one floor step per
    // unlocked floor (up to three).
    void Refresh();
    void RefreshPeopleUI();
    Transform* GetWorkerRoot() const { return workerRoot; }
    Transform* GetSubmitPoint(int index) const;

    GameObject* itemGO = nullptr;
    CarInfo* info = nullptr;
    Transform* workerRoot = nullptr;
    Transform* carRoot = nullptr;
    std::unique_ptr<ICarPanel> workerUI;
    std::array<TruckView, kTruckCount> viewList;
};

}  // namespace fry
