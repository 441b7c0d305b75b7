// The upgrade cards of every world: one card per upgrade row and world, and the queries of the card window.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "economy/upgrades/UpgradeInfo.h"
#include "framework/core/Singleton.h"
#include "framework/refdata/OrderedMap.h"
#include "framework/refdata/RefEnums.h"

namespace fry {

// The game's start-up does not initialise this manager and nothing reads a card's value: the cards are
// present but inactive until the card window calls Init.
class UpgradeMgr : public Singleton<UpgradeMgr> {
public:
    UpgradeMgr() = default;

    // Builds the cards, loading the upgrade table first if nobody has (the start-up loads five tables only).
    void Init();
    void InitMsg() {}
    void ClearMsg() {}
    void Clear() {}
    // For each world of the world table, a card for every upgrade row, in table order.
    void InitDic();

    const OrderedMap<int32_t, std::vector<std::unique_ptr<UpgradeInfo>>>& InfoDic() const {
        return m_infoDic;
    }
    // The current world's cards for that kind of carrier, in table order.
    std::vector<UpgradeInfo*> GetInfoList(UsingType type) const;
    // The value of the current world's first card of both types; 0 (logged) without one.
    float GetValue(UsingType usingType, UpgradeType upgradeType) const;

private:
    OrderedMap<int32_t, std::vector<std::unique_ptr<UpgradeInfo>>> m_infoDic;
};

}  // namespace fry
