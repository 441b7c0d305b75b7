// One upgrade card.
#include "economy/upgrades/UpgradeInfo.h"

#include <cmath>
#include <cstdint>

#include "economy/currency/CurrencyMgr.h"
#include "framework/save/LocalSave.h"
#include "platform/core/Log.h"

namespace fry {

// Combines a fixed table row, which sets the card's kind and level cap, with a saved level. Value
// and price are calculated from the level on request and not stored. Upgrade checks neither gold
// nor cap, so callers ask CheckMax and CheckCanUpgrade beforehand.
UpgradeInfo::UpgradeInfo(int world, std::shared_ptr<const RefUpgrade> row)
    : worldIndex(world), m_refUpgrade(std::move(row)) {
    if (!m_refUpgrade) {
        Log::Error("UpgradeInfo: no upgrade row for world " + std::to_string(worldIndex) +
                   "; the card is kept empty");
        // The other methods dereference the row without a test, so an empty one stands in for
        // null.
        m_refUpgrade = std::make_shared<RefUpgrade>();
    }
    // GetKey reads the row's two type names, so the row must be settled before this line.
    m_level = LocalSave::GetInt(GetKey(LEVEL), 0);
}

void UpgradeInfo::SetLevel(int level) {
    m_level = level;
    LocalSave::SetInt(GetKey(LEVEL), level);
}

// At level 4, Hire gives 4, Speed gives 1.2 and Capacity gives 6.
float UpgradeInfo::GetValue() const {
    const int l = m_level;
    switch (m_refUpgrade->UpgradeType) {
        case UpgradeType::Hire:
            return static_cast<float>(l);
        case UpgradeType::Speed:
            return 1.f + static_cast<float>(l) * 0.05f;
        case UpgradeType::Capacity:
            return static_cast<float>(l + 2);
    }
    return 0.f;
}

double UpgradeInfo::GetCost() const {
    // 64-bit integer terms: a damaged saved level cannot overflow them.
    const int64_t l = m_level;
    switch (m_refUpgrade->UpgradeType) {
        case UpgradeType::Hire:
            // The first hire is free; level 1 then costs 5,000 and level 2 costs 50,000.
            return l == 0 ? 0.0 : std::pow(10.0, static_cast<double>(l + 2)) * 5.0;
        case UpgradeType::Speed:
            // Level 0 costs 180, level 1 costs 255 + 180 + 5 = 440, and level 2 costs 510 + 180 +
            // 15 = 705.
            return static_cast<double>(255 * l + 180) +
                   2.5 * static_cast<double>(l) * static_cast<double>(l + 1);
        case UpgradeType::Capacity:
            return static_cast<double>(1130 * l + 200);
    }
    return 0.0;
}

bool UpgradeInfo::CheckMax() const {
    return m_level >= m_refUpgrade->MaxLv;
}

bool UpgradeInfo::CheckCanUpgrade() const {
    return CurrencyMgr::Instance().Gold() >= GetCost();
}

float UpgradeInfo::GetPercent() const {
    // Avoids a division by zero; CheckMax also counts such a card as finished from level 0.
    if (m_refUpgrade->MaxLv <= 0) return 1.f;
    return static_cast<float>(m_level) / static_cast<float>(m_refUpgrade->MaxLv);
}

void UpgradeInfo::Upgrade(bool isFree) {
    if (!isFree) {
        CurrencyMgr& currency = CurrencyMgr::Instance();
        // GetCost depends on the level, so payment must come before SetLevel or the next level's
        // price would be taken.
        currency.SetGold(currency.Gold() - GetCost());
    }
    SetLevel(m_level + 1);
}

// Two rows with the same pair of types in one world would share a single saved level.
std::string UpgradeInfo::GetKey(const std::string& key) const {
    return "Upgrade_" + std::to_string(worldIndex) + "_" + EnumName(m_refUpgrade->UsingType) + "_" +
           EnumName(m_refUpgrade->UpgradeType) + "_" + key;
}

}  // namespace fry
