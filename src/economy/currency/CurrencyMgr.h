// The player's gold and diamond balances of the world being played, saved and announced on every change.
#pragma once

#include <optional>
#include <string>

#include "framework/core/Singleton.h"
#include "framework/core/Subscription.h"

namespace fry {

// Every earning and spending goes through SetGold and SetDiamond: nothing else writes the balance keys.
// Each world has its own pair, under "World_<current world id>_Gold" and "World_<id>_DIAMOND".
class CurrencyMgr : public Singleton<CurrencyMgr> {
public:
    static constexpr const char* GOLD = "Gold";
    static constexpr const char* DIAMOND = "DIAMOND";

    CurrencyMgr() = default;

    // After WorldMgr.Init: loads the current world's balances (gold 240, diamonds 0 when absent) without
    // writing or announcing them, then registers the world-change handler.
    void Init();
    void InitMsg();
    void ClearMsg();
    void Clear();

    double Gold() const { return m_gold; }
    // Stores, writes the key, then sends GoldChange, even when the value is unchanged. No rounding, no clamp.
    void SetGold(double value);
    double Diamond() const { return m_diamond; }
    // Stores, writes the key, then sends DiamondChange.
    void SetDiamond(double value);

    // The new world id is already stored: its balances (0 when absent) are assigned through the setters,
    // gold first.
    void RefreshWorld();

    // "World_<current world id>_<key>"
    std::string GetKey(const std::string& key) const;

private:
    // The balance under key, or fallback when absent; a text that is not a number is logged and gives
    // nothing, and is left in the store until the balance changes.
    std::optional<double> ReadBalance(const std::string& key, const std::string& fallback) const;

    double m_gold = 0.0;
    double m_diamond = 0.0;
    Subscriptions m_subscriptions;
};

}  // namespace fry
