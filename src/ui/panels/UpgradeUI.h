// A factory floor's level panel: the floor's level and the gold price of the next one.
#pragma once

#include "ui/panels/LevelPanel.h"

namespace fry {

class ComponentRegistry;
class FloorInfo;

// Bound by a floor view to the floor's "Upgrade_UI" once the floor is unlocked; its level-up effect is the
// coin burst "FX_getCoin/getcash".
class UpgradeUI : public LevelPanel {
public:
    static constexpr const char* kEffectPath = "FX_getCoin/getcash";

    UpgradeUI() : LevelPanel("UpgradeUI") {}

    FloorInfo* info = nullptr;

    void SetData(GameObject* item, FloorInfo* record);

    static void Register(ComponentRegistry& registry);

protected:
    bool HasRecord() const override { return info != nullptr; }
    int Level() const override;
    bool AtMax() const override;
    double Cost() const override;
    bool Affordable() const override;
    bool MayUpgrade() const override;
    void Upgrade() override;
    ParticleSystem* FindEffect() const override;
};

}  // namespace fry
