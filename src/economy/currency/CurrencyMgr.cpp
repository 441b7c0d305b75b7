// The balances: loaded per world, written through at once, announced on the bus.
#include "economy/currency/CurrencyMgr.h"

#include <algorithm>
#include <cmath>

#include "economy/currency/BalanceText.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/Send.h"
#include "framework/save/LocalSave.h"
#include "platform/core/Log.h"

namespace fry {

void CurrencyMgr::Init() {
    // A damaged text reads as the first-run balance; the text itself stays until the balance changes.
    const int world = WorldMgr::Instance().CurWorldID();
    m_gold = ReadBalance(GetKey(GOLD), FirstGold(world)).value_or(FirstGold(world));
    m_diamond = ReadBalance(GetKey(DIAMOND), 0.0).value_or(0.0);
    InitMsg();
}

double CurrencyMgr::FirstGold(int world) {
    return world == 1 ? FIRST_RUN_GOLD : 0.0;
}

void CurrencyMgr::InitMsg() {
    m_subscriptions.Add(SendType::RefreshWorld, this, &CurrencyMgr::RefreshWorld);
}

void CurrencyMgr::ClearMsg() {
    m_subscriptions.Clear();
}

void CurrencyMgr::Clear() {
    ClearMsg();
}

void CurrencyMgr::SetGold(double value) {
    m_gold = value;
    LocalSave::SetString(GetKey(GOLD), BalanceText::Format(value));
    Send::SendMsg(SendType::GoldChange);
}

void CurrencyMgr::SetDiamond(double value) {
    m_diamond = value;
    LocalSave::SetString(GetKey(DIAMOND), BalanceText::Format(value));
    Send::SendMsg(SendType::DiamondChange);
}

void CurrencyMgr::RefreshWorld() {
    // A damaged balance is shown as 0 but not written back over, so the listeners still hear of the change.
    if (const std::optional<double> gold =
            ReadBalance(GetKey(GOLD), FirstGold(WorldMgr::Instance().CurWorldID()))) {
        SetGold(*gold);
    } else {
        m_gold = 0.0;
        Send::SendMsg(SendType::GoldChange);
    }
    if (const std::optional<double> diamond = ReadBalance(GetKey(DIAMOND), 0.0)) {
        SetDiamond(*diamond);
    } else {
        m_diamond = 0.0;
        Send::SendMsg(SendType::DiamondChange);
    }
}

std::string CurrencyMgr::GetKey(const std::string& key) const {
    return "World_" + std::to_string(WorldMgr::Instance().CurWorldID()) + "_" + key;
}

std::optional<double> CurrencyMgr::ReadBalance(const std::string& key, double fallback) const {
    const std::optional<PrefStore::Value> stored = LocalSave::GetValue(key);
    if (!stored) return fallback;
    double value = 0.0;
    const std::string shown = LocalSave::Describe(*stored);
    if (stored->kind == PrefStore::Kind::String) {
        const std::optional<double> parsed = BalanceText::Parse(stored->s);
        if (!parsed || std::isnan(*parsed)) {
            Log::Error("CurrencyMgr: the saved balance \"" + stored->s + "\" under " + key +
                       " is not a number; " + BalanceText::Format(fallback) + " is used");
            return std::nullopt;
        }
        value = *parsed;
    } else {
        // Stored as a number rather than as its text: the number it is, not the first-run balance.
        value = stored->kind == PrefStore::Kind::Int ? static_cast<double>(stored->i) : stored->f;
        if (std::isnan(value)) {
            LocalSave::ReportBadValue(key, shown, "not a balance", BalanceText::Format(fallback));
            return std::nullopt;
        }
        LocalSave::ReportBadValue(key, shown, "not a balance text", BalanceText::Format(value));
    }
    const double used = std::clamp(value, 0.0, MAX_BALANCE);
    if (used != value)
        LocalSave::ReportBadValue(key, shown, "outside 0 to " + BalanceText::Format(MAX_BALANCE),
                                  BalanceText::Format(used));
    return used;
}

}  // namespace fry
