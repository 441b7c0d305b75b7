// The factory's lock panel: unlocks the start machine for free, then sells the floors one by one for gold.
#pragma once

#include "ui/panels/LockPanel.h"

namespace fry {

class FactoryInfo;
class Transform;

// Bound by the factory view to "Lock_UI". It stands beside the start machine until that is unlocked, then
// where the next floor will appear, and hides once four floors are unlocked.
class FactoryLockUI : public RecordPanel<FactoryLockUI, LockPanel, FactoryInfo> {
public:
    static constexpr const char* kName = "FactoryLockUI";
    static constexpr Vec3 kStartMachinePos{2.5f, 1.5f, 23.3f};
    static constexpr float kPanelY = 1.5f;
    static constexpr int kFloorSpacing = 6;

    FactoryLockUI() : RecordPanel("factory") {}

    // Template field: z of the panel for the first floor; floor n stands kFloorSpacing × n nearer.
    float startZ = 18.75f;

    void Refresh() override;
    // The start machine first (free, and the guide's first step moves on); then the next floor when the gold
    // covers it; otherwise nothing.
    void TryUnlock() override;
    // The unlock button's node, over which the first-run guide places its hand.
    Transform* GetLockUIBtnPoint() const;

    // Registers the panel with its template field startZ.
    static void Register(ComponentRegistry& registry);
};

}  // namespace fry
