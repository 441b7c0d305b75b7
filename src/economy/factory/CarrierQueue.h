// The carriers queued at a storage side or a truck, held by handle so a carrier that goes leaves the queue.
#pragma once

#include <cstddef>
#include <vector>

#include "framework/core/ObjectRef.h"

namespace fry {

class ICarrier;

// First come, first served, each carrier once. A carrier whose object was destroyed, or recycled into the
// pool (inactive), is no longer in the queue: the queue forgets it the next time it looks, so nothing is
// ever called on a carrier that is gone.
class CarrierQueue {
public:
    // Appends the carrier unless it is queued already (or is not a scene carrier at all).
    void Add(ICarrier* carrier);
    // False when it was not queued.
    bool Remove(ICarrier* carrier);
    // The first carrier still there; null when none is.
    ICarrier* Front();
    void Clear() { m_list.clear(); }
    // The carriers still there, in order.
    std::vector<ICarrier*> Carriers() const;
    size_t size() const { return Carriers().size(); }
    bool empty() const { return size() == 0; }

private:
    // A carrier still in the world: its object exists and is active.
    static ICarrier* Present(const ObjectRef<ICarrier>& ref);
    void Prune();

    std::vector<ObjectRef<ICarrier>> m_list;
};

}  // namespace fry
