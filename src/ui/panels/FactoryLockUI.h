// The factory's lock panel: unlocks the start machine for free, then sells the floors one by one for gold.
#pragma once

#include "ui/panels/LockPanel.h"

namespace fry {

class FactoryInfo;
class Transform;

// Bound by the factory view to "Lock_UI". It stands beside the start machine until that is unlocked, then
// where the next floor will appear (the world layout's places), and hides once four floors are unlocked.
class FactoryLockUI : public RecordPanel<FactoryLockUI, LockPanel, FactoryInfo> {
public:
    static constexpr const char* kName = "FactoryLockUI";

    FactoryLockUI() : RecordPanel("factory") {}

    void Refresh() override;
    // The start machine first (free, and the guide's first step moves on); then the next floor when the gold
    // covers it; otherwise nothing.
    void TryUnlock() override;
    // The unlock button's node, over which the first-run guide places its hand.
    Transform* GetLockUIBtnPoint() const;

    // Registers the panel type.
    static void Register(ComponentRegistry& registry);
};

}  // namespace fry
