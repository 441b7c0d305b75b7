// A factory floor's level panel: the floor's level and the gold price of the next one.
#pragma once

#include "ui/panels/LevelPanel.h"

namespace fry {

class FloorInfo;

// Bound by a floor view to the floor's "Upgrade_UI" once the floor is unlocked; its level-up effect is the
// coin burst "FX_getCoin/getcash".
class UpgradeUI : public LevelPanelFor<UpgradeUI, FloorInfo> {
public:
    static constexpr const char* kName = "UpgradeUI";
    static constexpr const char* kEffectPath = "FX_getCoin/getcash";

    UpgradeUI();

protected:
    ParticleSystem* FindEffect() const override;
};

}  // namespace fry
