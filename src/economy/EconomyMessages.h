// The records of the messages whose data names economy types: tips, ad timers, trucks, missions, carriers.
#pragma once

#include <cstdint>

#include "economy/boosts/FlyRewardType.h"
#include "economy/currency/MsgType.h"
#include "framework/core/SendType.h"

namespace fry {

class ICarrier;
class MissionInfo;
class TruckInfo;

// A carrier waiting at the storage for pieces: a porter sends {false, itself, nullptr}, a waiter
// {true, nullptr, itself}.
struct AddWaitMsg {
    static constexpr SendType kId = SendType::AddWait;
    bool isWaiter = false;
    ICarrier* worker = nullptr;
    ICarrier* waiter = nullptr;
};

// Refused player actions: the tip window shows the type's text.
struct SetMsgMsg {
    static constexpr SendType kId = SendType::SetMsg;
    MsgType type{};
};

// An ad timer switched on or off.
struct EnableCounterMsg {
    static constexpr SendType kId = SendType::EnableCounter;
    FlyRewardType type = FlyRewardType::Coin;
    bool on = false;
};

// An ad timer's seconds left, each frame while it runs.
struct RefreshCounterMsg {
    static constexpr SendType kId = SendType::RefreshCounter;
    FlyRewardType type = FlyRewardType::Coin;
    float secondsLeft = 0.f;
};

// The truck whose upgrade window opens.
struct SetTruckMsg {
    static constexpr SendType kId = SendType::SetTruck;
    TruckInfo* truck = nullptr;
};

// The mission now at a place (1 to 3) of the panel, or nothing once the chain is done.
struct ChangeMissionRefreshMsg {
    static constexpr SendType kId = SendType::ChangeMissionRefresh;
    int32_t place = 0;
    MissionInfo* mission = nullptr;
};

}  // namespace fry
