// What the belt's hand-over and the flying pieces need of a carrier (porter or waiter) beyond its queue
// state.
#pragma once

#include "economy/factory/ICarrier.h"

namespace fry {

class Transform;

class IHandCarrier : public ICarrier {
public:
    virtual int CurCapacity() const = 0;
    virtual int MaxCapacity() const = 0;
    // Pieces it can still take: maxCapacity − curCapacity.
    virtual int CheckSpace() const = 0;
    // One piece more (true) or fewer (false) carried.
    virtual void AddCapacity(bool isAdd) = 0;
    // The hands: carried pieces become its children.
    virtual Transform* GetFlyPoint() const = 0;
    // Lays the carried pieces out in the hands.
    virtual void RefreshHand() = 0;

protected:
    IHandCarrier() = default;
};

}  // namespace fry
