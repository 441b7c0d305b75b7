// The truck yard's porter level panel: the porter level and its price in diamonds.
#pragma once

#include "ui/panels/LevelPanel.h"

namespace fry {

class CarInfo;
class ComponentRegistry;

// Bound by the truck-yard view to "WorkerUI"; always shown. It uses the floor upgrade colours although it
// costs diamonds, and is refreshed on diamond changes only.
class WorkerUI : public LevelPanel {
public:
    WorkerUI() : LevelPanel("WorkerUI") {}

    CarInfo* info = nullptr;

    void SetData(GameObject* item, CarInfo* record);

    static void Register(ComponentRegistry& registry);

protected:
    bool HasRecord() const override { return info != nullptr; }
    int Level() const override;
    bool AtMax() const override;
    double Cost() const override;
    bool Affordable() const override;
    void Upgrade() override;
};

}  // namespace fry
