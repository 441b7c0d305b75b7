// The restaurant's waiter level panel: the waiter level and its price in diamonds.
#pragma once

#include "ui/panels/LevelPanel.h"

namespace fry {

class ComponentRegistry;
class RestaurantInfo;

// Bound by the restaurant view to "WaiterUI"; shown while the current world's restaurant is open. It uses
// the floor upgrade colours although it costs diamonds.
class WaiterUI : public LevelPanel {
public:
    WaiterUI() : LevelPanel("WaiterUI") {}

    RestaurantInfo* info = nullptr;

    void SetData(GameObject* item, RestaurantInfo* record);

    static void Register(ComponentRegistry& registry);

protected:
    bool HasRecord() const override { return info != nullptr; }
    void RefreshVisibility() override;
    int Level() const override;
    bool AtMax() const override;
    double Cost() const override;
    bool Affordable() const override;
    void Upgrade() override;
};

}  // namespace fry
