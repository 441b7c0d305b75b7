// The start machine's level panel: its level and the gold price of the next one.
#pragma once

#include "ui/panels/LevelPanel.h"

namespace fry {

class ComponentRegistry;
class FactoryInfo;

// Bound by the factory view to "Hair remover/Upgrade_UI"; shown once the start machine is unlocked.
class FactoryUI : public LevelPanel {
public:
    FactoryUI() : LevelPanel("FactoryUI") {}

    FactoryInfo* info = nullptr;

    void SetData(GameObject* item, FactoryInfo* record);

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
