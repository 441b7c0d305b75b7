// The numbered messages of the game's message bus; the comment after each id is its payload.
#pragma once

#include <cstdint>

#include "framework/core/EnumName.h"

namespace fry {

// Ids are stable numbers (1 to 65, no 0): ids that nothing sends keep their place.
enum class SendType : int32_t {
    TimeUpdate = 1,          // [any element] (its handler needs one and reads none)
    LoadingProgress = 2,     // [float load progress, below 1]
    SignChane = 3,           // not used
    GradeChange = 4,         // [int, int]
    ExpChange = 5,           // [int, int, int]
    GoldChange = 6,          // empty
    ScoreChange = 7,         // [int, int]
    RoleChange = 8,          // not used
    SignDayChange = 9,       // [int sign-in day]
    TryUnLockItem = 10,      // [int item id]
    UnLockItemSuccess = 11,  // [ShopItemState]
    UseItemChange = 12,      // [int item id]
    TaskComplete = 13,       // [int task id]
    TaskValueChange = 14,    // [TaskType] from the score and sign-in setters; empty from the task manager
    LangChange = 15,         // empty
    StartBattle = 16,        // empty
    DisableUpgradeAD = 17,   // empty
    SaveGame = 18,           // empty
    ShowFlyCoin = 19,    // [CurrencyType, vector start, int icon count, bool start is an interface position]
    HideFlyReward = 20,  // empty
    ShowFlyReward = 21,  // empty
    OpenBoost = 22,      // empty
    UnlockFloor = 23,    // [int the floor's index within its factory]
    OnPointDown = 24,    // [vector pointer position in screen pixels]
    OnDrag = 25,         // [vector pointer position]
    OnPointUp = 26,      // [vector pointer position]
    UnlockSeat = 27,     // [int seat index]
    RestaurantUnlock = 28,      // empty
    AddSaveCapacity = 29,       // [bool cooked, the piece's Transform]
    CreateWorker = 30,          // nobody sends it
    AddWait = 31,               // [bool sender is a waiter, WorkerProxy or nothing, WaiterProxy or nothing]
    GetRaw = 32,                // [WorkerProxy]
    WorkerMove = 33,            // nobody sends it; its handler reads [int worker index]
    SetMsg = 34,                // [MsgType]
    EnableCounter = 35,         // [FlyRewardType which timer, bool on]
    RefreshCounter = 36,        // [FlyRewardType which timer, float seconds left]
    OpenDoubleGain = 37,        // empty
    GetCooked = 38,             // [WaiterProxy]
    RemoveCustomer = 39,        // [CustomerProxy]
    CheckWaiterList = 40,       // empty
    RefreshIncome = 41,         // empty
    NextGuide = 42,             // empty
    SetGuide = 43,              // empty
    UnlockStart = 44,           // empty
    FinishGuide = 45,           // empty
    ChangeWorld = 46,           // [int target world id]
    UnlockWorld = 47,           // empty
    RefreshWorld = 48,          // empty
    FinishCookGuide = 49,       // nobody sends it
    DiamondChange = 50,         // empty
    UpgradeWorker = 51,         // [int new porter level]
    UpgradeWaiter = 52,         // [int new waiter level]
    SetTruck = 53,              // [TruckInfo]
    UnlockTruck = 54,           // [int truck index]
    AddMissionRate = 55,        // [MissionType, int]; [MissionType] alone for UpgradeWorker
    RefreshMissionUI = 56,      // empty
    ChangeMission = 57,         // [int mission place]
    ChangeMissionRefresh = 58,  // [int mission place 1 to 3, MissionInfo at that place or nothing]
    EnableTip = 59,             // [bool show]
    FocusOn = 60,               // empty
    ResetMissionUI = 61,        // empty
    GetChicken = 62,            // empty
    PackAnim = 63,              // empty
    CollectDiamond = 64,        // empty
    ShowRate = 65,              // [int the floor's table index, int its new level]
};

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
