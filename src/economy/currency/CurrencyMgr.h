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
    // The gold of the first world before anything is saved; every other world starts from nothing.
    static constexpr double FIRST_RUN_GOLD = 240.0;
    // A saved balance is read into [0, MAX_BALANCE]: far above anything the tables pay, with room left so
    // that earning on top of it never overflows to infinity.
    static constexpr double MAX_BALANCE = 1e300;

    CurrencyMgr() = default;

    // After WorldMgr.Init: loads the current world's balances (FirstGold, diamonds 0 when absent) without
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

    // The new world id is already stored: its balances (FirstGold and 0 when absent) are assigned through the
    // setters, gold first.
    void RefreshWorld();

    // "World_<current world id>_<key>"
    std::string GetKey(const std::string& key) const;
    // The gold of a world never played, whichever path reads it first (start-up or a world change).
    static double FirstGold(int world);

private:
    // The balance under key, or fallback when absent; a text that is not a number is logged and gives
    // nothing, and is left in the store until the balance changes. A balance stored as a number reads as
    // that number; one below 0 or above MAX_BALANCE is clamped; both are logged.
    std::optional<double> ReadBalance(const std::string& key, double fallback) const;

    double m_gold = 0.0;
    double m_diamond = 0.0;
    Subscriptions m_subscriptions;
};

}  // namespace fry
