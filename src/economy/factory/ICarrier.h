// What the belt and the trucks need of a porter or a waiter waiting in their queues.
#pragma once

#include <cstddef>

#include "economy/factory/WorkerState.h"

namespace fry {

class Payload;

// The scene's worker and waiter components implement this; the economy never sees the scene side.
class ICarrier {
public:
    virtual ~ICarrier() = default;

    virtual WorkerState GetState() const = 0;
    virtual void SwitchState(WorkerState state) = 0;

    // The carrier in a message slot: a component that implements ICarrier, an ICarrier added as such, or
    // nothing (null). Anything else throws PayloadError, which the bus logs with the message.
    static ICarrier* FromPayload(const Payload& payload, size_t index);

protected:
    ICarrier() = default;
    ICarrier(const ICarrier&) = default;
    ICarrier& operator=(const ICarrier&) = default;
};

}  // namespace fry
