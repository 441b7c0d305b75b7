// The numbered messages of the game's message bus, with the record each one that carries data is sent with.
#pragma once

#include <concepts>
#include <cstdint>

#include "framework/core/EnumName.h"

namespace fry {

// Ids are stable numbers (1 to 65, no 0): ids that nothing sends keep their place. The comment after an id
// names its record (a struct with the id as kId): framework/core/Messages.h holds the records made of
// framework and engine types, economy/EconomyMessages.h those naming economy records, and
// simulation/SimulationMessages.h those naming scene agents. An id without a record goes without data.
enum class SendType : int32_t {
    TimeUpdate = 1,             // TimeUpdateMsg
    LoadingProgress = 2,        // LoadingProgressMsg
    SignChane = 3,              // not used
    GradeChange = 4,            // GradeChangeMsg
    ExpChange = 5,              // ExpChangeMsg
    GoldChange = 6,             // empty
    ScoreChange = 7,            // ScoreChangeMsg
    RoleChange = 8,             // not used
    SignDayChange = 9,          // SignDayChangeMsg
    TryUnLockItem = 10,         // TryUnLockItemMsg
    UnLockItemSuccess = 11,     // [ShopItemState] (no record yet: nothing sends or handles it)
    UseItemChange = 12,         // UseItemChangeMsg
    TaskComplete = 13,          // TaskCompleteMsg
    TaskValueChange = 14,       // TaskValueChangeMsg
    LangChange = 15,            // empty
    StartBattle = 16,           // empty
    DisableUpgradeAD = 17,      // empty
    SaveGame = 18,              // empty
    ShowFlyCoin = 19,           // ShowFlyCoinMsg
    HideFlyReward = 20,         // empty
    ShowFlyReward = 21,         // empty
    OpenBoost = 22,             // empty
    UnlockFloor = 23,           // UnlockFloorMsg
    OnPointDown = 24,           // OnPointDownMsg
    OnDrag = 25,                // OnDragMsg
    OnPointUp = 26,             // OnPointUpMsg
    UnlockSeat = 27,            // UnlockSeatMsg
    RestaurantUnlock = 28,      // empty
    AddSaveCapacity = 29,       // AddSaveCapacityMsg
    CreateWorker = 30,          // nobody sends it
    AddWait = 31,               // AddWaitMsg
    GetRaw = 32,                // GetRawMsg
    WorkerMove = 33,            // WorkerMoveMsg
    SetMsg = 34,                // SetMsgMsg
    EnableCounter = 35,         // EnableCounterMsg
    RefreshCounter = 36,        // RefreshCounterMsg
    OpenDoubleGain = 37,        // empty
    GetCooked = 38,             // GetCookedMsg
    RemoveCustomer = 39,        // RemoveCustomerMsg
    CheckWaiterList = 40,       // empty
    RefreshIncome = 41,         // empty
    NextGuide = 42,             // empty
    SetGuide = 43,              // empty
    UnlockStart = 44,           // empty
    FinishGuide = 45,           // empty
    ChangeWorld = 46,           // ChangeWorldMsg
    UnlockWorld = 47,           // empty
    RefreshWorld = 48,          // empty
    FinishCookGuide = 49,       // nobody sends it
    DiamondChange = 50,         // empty
    UpgradeWorker = 51,         // UpgradeWorkerMsg
    UpgradeWaiter = 52,         // UpgradeWaiterMsg
    SetTruck = 53,              // SetTruckMsg
    UnlockTruck = 54,           // UnlockTruckMsg
    AddMissionRate = 55,        // AddMissionRateMsg
    RefreshMissionUI = 56,      // empty
    ChangeMission = 57,         // ChangeMissionMsg
    ChangeMissionRefresh = 58,  // ChangeMissionRefreshMsg
    EnableTip = 59,             // EnableTipMsg
    FocusOn = 60,               // empty
    ResetMissionUI = 61,        // empty
    GetChicken = 62,            // empty
    PackAnim = 63,              // empty
    CollectDiamond = 64,        // empty
    ShowRate = 65,              // ShowRateMsg
};

// True for the ids that are sent with a record: a bare send of one of them does not compile, and a record
// may only name one of them.
constexpr bool CarriesData(SendType id) {
    switch (id) {
        case SendType::TimeUpdate:
        case SendType::LoadingProgress:
        case SendType::GradeChange:
        case SendType::ExpChange:
        case SendType::ScoreChange:
        case SendType::SignDayChange:
        case SendType::TryUnLockItem:
        case SendType::UnLockItemSuccess:
        case SendType::UseItemChange:
        case SendType::TaskComplete:
        case SendType::TaskValueChange:
        case SendType::ShowFlyCoin:
        case SendType::UnlockFloor:
        case SendType::OnPointDown:
        case SendType::OnDrag:
        case SendType::OnPointUp:
        case SendType::UnlockSeat:
        case SendType::AddSaveCapacity:
        case SendType::AddWait:
        case SendType::GetRaw:
        case SendType::WorkerMove:
        case SendType::SetMsg:
        case SendType::EnableCounter:
        case SendType::RefreshCounter:
        case SendType::GetCooked:
        case SendType::RemoveCustomer:
        case SendType::ChangeWorld:
        case SendType::UpgradeWorker:
        case SendType::UpgradeWaiter:
        case SendType::SetTruck:
        case SendType::UnlockTruck:
        case SendType::AddMissionRate:
        case SendType::ChangeMission:
        case SendType::ChangeMissionRefresh:
        case SendType::EnableTip:
        case SendType::ShowRate:
            return true;
        default:
            return false;
    }
}

// A message record: a struct naming an id that carries data as its kId.
template <class M>
concept MessageRecord = requires {
    { M::kId } -> std::convertible_to<SendType>;
}
&&CarriesData(M::kId);

template <>
struct EnumTraits<SendType> {
    static constexpr EnumEntry<SendType> kNames[] = {
        {SendType::TimeUpdate, "TimeUpdate"},
        {SendType::LoadingProgress, "LoadingProgress"},
        {SendType::SignChane, "SignChane"},
        {SendType::GradeChange, "GradeChange"},
        {SendType::ExpChange, "ExpChange"},
        {SendType::GoldChange, "GoldChange"},
        {SendType::ScoreChange, "ScoreChange"},
        {SendType::RoleChange, "RoleChange"},
        {SendType::SignDayChange, "SignDayChange"},
        {SendType::TryUnLockItem, "TryUnLockItem"},
        {SendType::UnLockItemSuccess, "UnLockItemSuccess"},
        {SendType::UseItemChange, "UseItemChange"},
        {SendType::TaskComplete, "TaskComplete"},
        {SendType::TaskValueChange, "TaskValueChange"},
        {SendType::LangChange, "LangChange"},
        {SendType::StartBattle, "StartBattle"},
        {SendType::DisableUpgradeAD, "DisableUpgradeAD"},
        {SendType::SaveGame, "SaveGame"},
        {SendType::ShowFlyCoin, "ShowFlyCoin"},
        {SendType::HideFlyReward, "HideFlyReward"},
        {SendType::ShowFlyReward, "ShowFlyReward"},
        {SendType::OpenBoost, "OpenBoost"},
        {SendType::UnlockFloor, "UnlockFloor"},
        {SendType::OnPointDown, "OnPointDown"},
        {SendType::OnDrag, "OnDrag"},
        {SendType::OnPointUp, "OnPointUp"},
        {SendType::UnlockSeat, "UnlockSeat"},
        {SendType::RestaurantUnlock, "RestaurantUnlock"},
        {SendType::AddSaveCapacity, "AddSaveCapacity"},
        {SendType::CreateWorker, "CreateWorker"},
        {SendType::AddWait, "AddWait"},
        {SendType::GetRaw, "GetRaw"},
        {SendType::WorkerMove, "WorkerMove"},
        {SendType::SetMsg, "SetMsg"},
        {SendType::EnableCounter, "EnableCounter"},
        {SendType::RefreshCounter, "RefreshCounter"},
        {SendType::OpenDoubleGain, "OpenDoubleGain"},
        {SendType::GetCooked, "GetCooked"},
        {SendType::RemoveCustomer, "RemoveCustomer"},
        {SendType::CheckWaiterList, "CheckWaiterList"},
        {SendType::RefreshIncome, "RefreshIncome"},
        {SendType::NextGuide, "NextGuide"},
        {SendType::SetGuide, "SetGuide"},
        {SendType::UnlockStart, "UnlockStart"},
        {SendType::FinishGuide, "FinishGuide"},
        {SendType::ChangeWorld, "ChangeWorld"},
        {SendType::UnlockWorld, "UnlockWorld"},
        {SendType::RefreshWorld, "RefreshWorld"},
        {SendType::FinishCookGuide, "FinishCookGuide"},
        {SendType::DiamondChange, "DiamondChange"},
        {SendType::UpgradeWorker, "UpgradeWorker"},
        {SendType::UpgradeWaiter, "UpgradeWaiter"},
        {SendType::SetTruck, "SetTruck"},
        {SendType::UnlockTruck, "UnlockTruck"},
        {SendType::AddMissionRate, "AddMissionRate"},
        {SendType::RefreshMissionUI, "RefreshMissionUI"},
        {SendType::ChangeMission, "ChangeMission"},
        {SendType::ChangeMissionRefresh, "ChangeMissionRefresh"},
        {SendType::EnableTip, "EnableTip"},
        {SendType::FocusOn, "FocusOn"},
        {SendType::ResetMissionUI, "ResetMissionUI"},
        {SendType::GetChicken, "GetChicken"},
        {SendType::PackAnim, "PackAnim"},
        {SendType::CollectDiamond, "CollectDiamond"},
        {SendType::ShowRate, "ShowRate"},
    };
};

}  // namespace fry
