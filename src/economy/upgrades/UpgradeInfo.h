// One upgrade card of one world: its level, its gold price and the value its level gives the carriers.
#pragma once

#include <memory>
#include <string>

#include "framework/refdata/RefUpgrade.h"

namespace fry {

// Saved under "Upgrade_<world>_<UsingType>_<UpgradeType>_LEVEL" (int, 0), written on every level change.
class UpgradeInfo {
public:
    static constexpr const char* LEVEL = "LEVEL";

    // Reads the level (0 when absent) without writing it. A missing row is logged and an empty card kept.
    UpgradeInfo(int worldIndex, std::shared_ptr<const RefUpgrade> refUpgrade);

    const RefUpgrade& refUpgrade() const { return *m_refUpgrade; }

    int Level() const { return m_level; }
    // Stores and writes.
    void SetLevel(int level);

    // Hire: L. Speed: 1 + 0.05·L. Capacity: L + 2.
    float GetValue() const;
    // Hire: 0, then 5·10^(L+2). Speed: 255·L + 180 + 2.5·L·(L+1). Capacity: 1130·L + 200.
    double GetCost() const;
    bool CheckMax() const;
    // Gold covers the price; the level cap is CheckMax's business.
    bool CheckCanUpgrade() const;
    // The fill of the card's progress bar: Level / MaxLv (1 for a card without levels).
    float GetPercent() const;
    // Pays the price of the current level unless free, then goes one level up.
    void Upgrade(bool isFree);

    // "Upgrade_<world>_<UsingType name>_<UpgradeType name>_<key>"
    std::string GetKey(const std::string& key) const;

    int worldIndex;

private:
    std::shared_ptr<const RefUpgrade> m_refUpgrade;
    int m_level = 0;
};

}  // namespace fry
