// The enumerations that the reference tables name and the economy shares, with their exact member names.
#pragma once

#include <cstdint>

#include "framework/core/EnumName.h"

namespace fry {

// The machine a factory floor carries; also the floor's position in its world's floor list.
enum class MachiningType : int32_t { Cut = 0, Dusting = 1, Fry = 2, Tomato = 3 };

// Gold has the value 0, which is what GetEnum returns for an empty or unknown cell.
enum class CurrencyType : int32_t { Gold = 0, Diamond = 1 };

// What a mission counts.
enum class MissionType : int32_t {
    // The numbers matter as much as the names: GetEnum also accepts a member's number in a cell,
    // so renumbering would change what such a cell means.
    UnlockLine = 0,
    UpgradeLine = 1,
    UpgradeWorker = 2,
    UpgradeCar = 3,
    UnlockCar = 4,
    Sell = 5,
    Process = 6,
};

// Which carriers an upgrade card applies to.
enum class UsingType : int32_t { Worker = 0, Waiter = 1 };

// Hire, as 0, is GetEnum's fallback, so a mistyped cell read that way becomes Hire after a log
// line.
enum class UpgradeType : int32_t { Hire = 0, Speed = 1, Capacity = 2 };

// The values are consecutive positions, not multipliers: Boost_x10 is 3. RefBoost takes its speed
// factor from the separate Multiple column, so the member name and that column have to be kept in
// step in the table.
enum class BoostType : int32_t {
    Boost_x2 = 0,
    Boost_x4 = 1,
    Boost_x5 = 2,
    Boost_x10 = 3,
    Boost_x20 = 4,
    Boost_x50 = 5,
    Boost_x100 = 6,
    Boost_x500 = 7,
    Boost_x1000 = 8,
};

// How a shop item is unlocked.
enum class UnLockType : int32_t { None = 0, Gold = 1, Task = 2 };

// What a daily sign-in pays.
enum class RewardType : int32_t { Coin = 0, Item = 1 };

// Nothing takes 0, so a cell that GetEnum cannot match reads as no task rather than as a real
// kind.
enum class TaskType : int32_t {
    Nothing = 0,
    SignInDay = 1,
    GradeNum = 2,
    BestScore = 3,
    GameTimes = 4,
    ReliveTimes = 5,
};

// RefFloor needs the exact name or number for its MachiningType column, so "Fry" gives 2 there,
// while "fry" fails and drops the row.
template <>
struct EnumTraits<MachiningType> {
    static constexpr EnumEntry<MachiningType> kNames[] = {
        {MachiningType::Cut, "Cut"},
        {MachiningType::Dusting, "Dusting"},
        {MachiningType::Fry, "Fry"},
        {MachiningType::Tomato, "Tomato"},
    };
};

// The names are listed apart from the enumeration, so a new member needs its own pair here too.
template <>
struct EnumTraits<CurrencyType> {
    static constexpr EnumEntry<CurrencyType> kNames[] = {
        {CurrencyType::Gold, "Gold"},
        {CurrencyType::Diamond, "Diamond"},
    };
};

template <>
struct EnumTraits<MissionType> {
    static constexpr EnumEntry<MissionType> kNames[] = {
        {MissionType::UnlockLine, "UnlockLine"},
        {MissionType::UpgradeLine, "UpgradeLine"},
        {MissionType::UpgradeWorker, "UpgradeWorker"},
        {MissionType::UpgradeCar, "UpgradeCar"},
        {MissionType::UnlockCar, "UnlockCar"},
        {MissionType::Sell, "Sell"},
        {MissionType::Process, "Process"},
    };
};

template <>
struct EnumTraits<UsingType> {
    static constexpr EnumEntry<UsingType> kNames[] = {
        {UsingType::Worker, "Worker"},
        {UsingType::Waiter, "Waiter"},
    };
};

template <>
struct EnumTraits<UpgradeType> {
    static constexpr EnumEntry<UpgradeType> kNames[] = {
        {UpgradeType::Hire, "Hire"},
        {UpgradeType::Speed, "Speed"},
        {UpgradeType::Capacity, "Capacity"},
    };
};

// RefBoost reads these through GetEnum, which ignores letter case: "boost_X5" gives Boost_x5,
// value 2.
template <>
struct EnumTraits<BoostType> {
    static constexpr EnumEntry<BoostType> kNames[] = {
        {BoostType::Boost_x2, "Boost_x2"},       {BoostType::Boost_x4, "Boost_x4"},
        {BoostType::Boost_x5, "Boost_x5"},       {BoostType::Boost_x10, "Boost_x10"},
        {BoostType::Boost_x20, "Boost_x20"},     {BoostType::Boost_x50, "Boost_x50"},
        {BoostType::Boost_x100, "Boost_x100"},   {BoostType::Boost_x500, "Boost_x500"},
        {BoostType::Boost_x1000, "Boost_x1000"},
    };
};

// None can be written out as text, and GetEnum gives the same member for an empty cell.
template <>
struct EnumTraits<UnLockType> {
    static constexpr EnumEntry<UnLockType> kNames[] = {
        {UnLockType::None, "None"},
        {UnLockType::Gold, "Gold"},
        {UnLockType::Task, "Task"},
    };
};

template <>
struct EnumTraits<RewardType> {
    static constexpr EnumEntry<RewardType> kNames[] = {
        {RewardType::Coin, "Coin"},
        {RewardType::Item, "Item"},
    };
};

template <>
struct EnumTraits<TaskType> {
    static constexpr EnumEntry<TaskType> kNames[] = {
        {TaskType::Nothing, "Nothing"},     {TaskType::SignInDay, "SignInDay"},
        {TaskType::GradeNum, "GradeNum"},   {TaskType::BestScore, "BestScore"},
        {TaskType::GameTimes, "GameTimes"}, {TaskType::ReliveTimes, "ReliveTimes"},
    };
};

}  // namespace fry
