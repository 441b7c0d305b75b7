// The bound world's restaurant: its tables while unlocked, the spots its agents use, and its two panels.
#pragma once

#include <array>
#include <memory>

#include "platform/core/Math.h"
#include "simulation/views/BuildingPanels.h"
#include "simulation/views/SeatView.h"

namespace fry {

class GameObject;
class RestaurantInfo;
class Transform;

class RestaurantView {
public:
    static constexpr int kSeatCount = 12;

    RestaurantView() = default;
    RestaurantView(const RestaurantView&) = delete;
    RestaurantView& operator=(const RestaurantView&) = delete;

    void InitView();
    void SetData(GameObject* instance, RestaurantInfo* restaurantInfo);
    void Clear();
    bool IsBound() const { return itemGO != nullptr; }

    // Table k stands at child k of "SeatPointRoot", whatever order the tables were bought in.
    void CreateSeat(int index);
    void UnlockSeat(int index);
    void RefreshUI();
    void RefreshPeopleUI();
    SeatView* GetSeat(int index);
    Vec3 GetNextSeatPos(int index) const;
    Transform* GetWaiterRoot() const { return waiterRoot; }
    Transform* GetMidPoint() const { return midPoint; }

    GameObject* itemGO = nullptr;
    RestaurantInfo* info = nullptr;
    std::unique_ptr<IRestaurantPanel> lockUI;
    Transform* seatRoot = nullptr;
    Transform* seatPointRoot = nullptr;
    Transform* waiterRoot = nullptr;
    std::unique_ptr<IRestaurantPanel> waiterUI;
    Transform* midPoint = nullptr;
    std::array<SeatView, kSeatCount> viewList;
};

}  // namespace fry
