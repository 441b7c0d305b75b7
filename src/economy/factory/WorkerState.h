// The states of a carrier: porters (workers) and waiters go through the same ones.
#pragma once

#include <cstdint>

#include "framework/core/EnumName.h"

namespace fry {

enum class WorkerState : int32_t {
    None = 0,
    MoveToGet = 1,
    Wait = 2,  // queued at the belt
    Get = 3,   // being handed pieces at the belt
    MoveToSubmit = 4,
    WaitCustomer = 5,  // waiters only
    WaitTruck = 6,     // porters only: queued at a truck
    Submit = 7,
};

template <>
struct EnumTraits<WorkerState> {
    static constexpr EnumEntry<WorkerState> kNames[] = {
        {WorkerState::None, "None"},
        {WorkerState::MoveToGet, "MoveToGet"},
        {WorkerState::Wait, "Wait"},
        {WorkerState::Get, "Get"},
        {WorkerState::MoveToSubmit, "MoveToSubmit"},
        {WorkerState::WaitCustomer, "WaitCustomer"},
        {WorkerState::WaitTruck, "WaitTruck"},
        {WorkerState::Submit, "Submit"},
    };
};

}  // namespace fry
