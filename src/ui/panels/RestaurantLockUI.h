// The restaurant's lock panel: sells the tables one by one for gold (the first one is free).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "ui/panels/LockPanel.h"

namespace fry {

class RestaurantInfo;

// Bound by the restaurant view to its "Upgrade_UI". It floats above the place of the next table, is hidden
// while the current world's restaurant is closed and after the twelfth table, and keeps being placed and
// coloured while hidden.
class RestaurantLockUI : public RecordPanel<RestaurantLockUI, LockPanel, RestaurantInfo> {
public:
    static constexpr const char* kName = "RestaurantLockUI";
    static constexpr float kRaise = 0.6f;
    // Where table seatIndex stands in the world (the restaurant view's seat places).
    using SeatPlace = std::function<Vec3(int seatIndex)>;

    RestaurantLockUI() : RecordPanel("restaurant") {}

    // Where the seats stand, for a panel used without the world views (tests, tools); by default the places
    // of the bound world's restaurant view.
    void SetSeatPlace(SeatPlace place) { m_seatPlace = std::move(place); }
    void Refresh() override;
    // Buys the next table when the gold covers it; otherwise nothing.
    void TryUnlock() override;

    // "Free" for a price of exactly 0, else the abbreviated amount.
    static std::string CostText(double cost);

private:
    SeatPlace m_seatPlace;
};

}  // namespace fry
