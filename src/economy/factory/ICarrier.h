// What the belt and the trucks need of a porter or a waiter waiting in their queues.
#pragma once

#include "economy/factory/WorkerState.h"

namespace fry {

// The scene's worker and waiter components implement this; the economy never sees the scene side.
class ICarrier {
public:
    virtual ~ICarrier() = default;

    virtual WorkerState GetState() const = 0;
    virtual void SwitchState(WorkerState state) = 0;

protected:
    ICarrier() = default;
    ICarrier(const ICarrier&) = default;
    ICarrier& operator=(const ICarrier&) = default;
};

}  // namespace fry
