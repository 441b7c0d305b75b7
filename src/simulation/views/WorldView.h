// The bound world instance and its four building views.
#pragma once

#include "simulation/views/CarView.h"
#include "simulation/views/FactoryView.h"
#include "simulation/views/FarmView.h"
#include "simulation/views/RestaurantView.h"

namespace fry {

class GameObject;
class Transform;
class WorldInfo;

class WorldView {
public:
    WorldView() = default;
    WorldView(const WorldView&) = delete;
    WorldView& operator=(const WorldView&) = delete;

    void InitView();
    void SetData(GameObject* instance, WorldInfo* worldInfo);
    // Unbinds every view, recycles what flies and who walks, then the world instance itself.
    void ClearData();
    bool IsBound() const { return itemGO != nullptr; }
    void RefreshUI();
    void RefreshPeopleUI();
    void PackAnim();
    void RefreshAnimSpeed();

    GameObject* itemGO = nullptr;
    WorldInfo* info = nullptr;
    Transform* customerRoot = nullptr;
    Transform* offsetParent = nullptr;
    Transform* submitChickenPoint = nullptr;
    FactoryView factoryView;
    RestaurantView restaurantView;
    CarView carView;
    FarmView farmView;
};

}  // namespace fry
