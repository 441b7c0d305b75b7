// The records of the messages whose data is made of numbers, engine types and the tables' enumerations.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/core/SendType.h"
#include "framework/refdata/RefEnums.h"
#include "platform/core/Math.h"

namespace fry {

class Transform;

// Each record names its id; Send::SendMsg(UnlockFloorMsg{2}) sends it and a handler taking
// const UnlockFloorMsg& receives it. Ids without data have no record: Send::SendMsg(SendType::GoldChange).

// Nothing sends the time ticks; the time manager's handler takes the record and reads nothing of it.
struct TimeUpdateMsg {
    static constexpr SendType kId = SendType::TimeUpdate;
};

struct LoadingProgressMsg {
    static constexpr SendType kId = SendType::LoadingProgress;
    float progress = 0.f;  // below 1 while the scene loads
};

struct GradeChangeMsg {
    static constexpr SendType kId = SendType::GradeChange;
    int32_t oldGrade = 0;
    int32_t grade = 0;
};

struct ExpChangeMsg {
    static constexpr SendType kId = SendType::ExpChange;
    int32_t oldExp = 0;
    int32_t exp = 0;
    int32_t grade = 0;
};

struct ScoreChangeMsg {
    static constexpr SendType kId = SendType::ScoreChange;
    int32_t score = 0;
    int32_t bestScore = 0;
};

struct SignDayChangeMsg {
    static constexpr SendType kId = SendType::SignDayChange;
    int32_t day = 0;
};

struct TryUnLockItemMsg {
    static constexpr SendType kId = SendType::TryUnLockItem;
    int32_t itemId = 0;
};

struct UseItemChangeMsg {
    static constexpr SendType kId = SendType::UseItemChange;
    int32_t itemId = 0;
};

struct TaskCompleteMsg {
    static constexpr SendType kId = SendType::TaskComplete;
    int32_t taskId = 0;
};

// The score and sign-in setters name the task kind that moved; the task manager sends none, and then every
// kind is checked.
struct TaskValueChangeMsg {
    static constexpr SendType kId = SendType::TaskValueChange;
    std::optional<TaskType> type;
};

struct ShowFlyCoinMsg {
    static constexpr SendType kId = SendType::ShowFlyCoin;
    CurrencyType currency = CurrencyType::Gold;
    Vec3 start{0.f};
    int32_t count = 0;             // how many icons fly
    bool startIsAnchored = false;  // start is an interface position (true) or a world position (false)
};

struct UnlockFloorMsg {
    static constexpr SendType kId = SendType::UnlockFloor;
    int32_t floorIndex = 0;  // within its factory
};

// The pointer messages, in screen pixels.
template <SendType Id>
struct PointerMsg {
    static constexpr SendType kId = Id;
    Vec3 position{0.f};
};
using OnPointDownMsg = PointerMsg<SendType::OnPointDown>;
using OnDragMsg = PointerMsg<SendType::OnDrag>;
using OnPointUpMsg = PointerMsg<SendType::OnPointUp>;

struct UnlockSeatMsg {
    static constexpr SendType kId = SendType::UnlockSeat;
    int32_t seatIndex = 0;
};

// A packed piece reaching its storage.
struct AddSaveCapacityMsg {
    static constexpr SendType kId = SendType::AddSaveCapacity;
    bool isCooked = false;
    Transform* piece = nullptr;
};

// Nothing sends it; the worker manager's handler reads the index.
struct WorkerMoveMsg {
    static constexpr SendType kId = SendType::WorkerMove;
    int32_t workerIndex = 0;
};

struct ChangeWorldMsg {
    static constexpr SendType kId = SendType::ChangeWorld;
    int32_t worldId = 0;
};

struct UpgradeWorkerMsg {
    static constexpr SendType kId = SendType::UpgradeWorker;
    int32_t level = 0;  // the new porter level
};

struct UpgradeWaiterMsg {
    static constexpr SendType kId = SendType::UpgradeWaiter;
    int32_t level = 0;  // the new waiter level
};

struct UnlockTruckMsg {
    static constexpr SendType kId = SendType::UnlockTruck;
    int32_t truckIndex = 0;
};

// value is the line, truck, count or machine the type counts; a porter level-up sends the type alone.
struct AddMissionRateMsg {
    static constexpr SendType kId = SendType::AddMissionRate;
    MissionType type = MissionType::UnlockLine;
    std::optional<int32_t> value;
};

struct ChangeMissionMsg {
    static constexpr SendType kId = SendType::ChangeMission;
    int32_t place = 0;  // 1 to 3
};

struct EnableTipMsg {
    static constexpr SendType kId = SendType::EnableTip;
    bool show = false;
};

struct ShowRateMsg {
    static constexpr SendType kId = SendType::ShowRate;
    int32_t floorIndex = 0;  // the floor's table index
    int32_t level = 0;       // its new level
};

}  // namespace fry
