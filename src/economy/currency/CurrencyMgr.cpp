// The balances: loaded per world, written through at once, announced on the bus.
#include "economy/currency/CurrencyMgr.h"

#include "economy/currency/BalanceText.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/core/Send.h"
#include "framework/save/LocalSave.h"
#include "platform/core/Log.h"

namespace fry {

void CurrencyMgr::Init() {
    // A damaged text reads as the first-run balance; the text itself stays until the balance changes.
    m_gold = ReadBalance(GetKey(GOLD), "240").value_or(240.0);
    m_diamond = ReadBalance(GetKey(DIAMOND), "0").value_or(0.0);
    InitMsg();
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
    if (const std::optional<double> gold = ReadBalance(GetKey(GOLD), "0")) {
        SetGold(*gold);
    } else {
        m_gold = 0.0;
        Send::SendMsg(SendType::GoldChange);
    }
    if (const std::optional<double> diamond = ReadBalance(GetKey(DIAMOND), "0")) {
        SetDiamond(*diamond);
    } else {
        m_diamond = 0.0;
        Send::SendMsg(SendType::DiamondChange);
    }
}

std::string CurrencyMgr::GetKey(const std::string& key) const {
    return "World_" + std::to_string(WorldMgr::Instance().CurWorldID()) + "_" + key;
}

std::optional<double> CurrencyMgr::ReadBalance(const std::string& key, const std::string& fallback) const {
    const std::string text = LocalSave::GetString(key, fallback);
    if (std::optional<double> value = BalanceText::Parse(text)) return value;
    Log::Error("CurrencyMgr: the saved balance \"" + text + "\" under " + key + " is not a number; " +
               fallback + " is used");
    return std::nullopt;
}

}  // namespace fry
