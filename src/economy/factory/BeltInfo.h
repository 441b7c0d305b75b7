// The end of one factory's belt: the raw and cooked pieces stored there and the carriers queued for them.
#pragma once

#include <functional>
#include <vector>

#include "economy/factory/CarrierQueue.h"
#include "platform/core/Math.h"

namespace fry {

class ICarrier;
class Transform;

// Run-time state only: nothing here is saved. Each side serves the head of its queue, one carrier at a time.
class BeltInfo {
public:
    static constexpr int MAX_COUNT = 30;

    explicit BeltInfo(int world);

    // The side holds MAX_COUNT pieces; the piece checks this before it is stored.
    bool CheckSaveMax(bool isCooked) const;
    int GetSaveCount(bool isCooked) const;
    // One more piece on the side (no clamp), then addSaveAction.
    void AddSaveCapacity(bool isCooked, Transform* target);
    // A carrier has taken a piece.
    void DecreaseSaveCapacity(bool isCooked);
    // Queues the waiter (cooked side) or the worker (raw side) unless already queued, then checks the side.
    void AddWait(bool isCooked, ICarrier* worker, ICarrier* waiter);
    void RemoveWait(bool isCooked, ICarrier* worker, ICarrier* waiter);
    void SetGetting(bool isCooked, bool enable);
    // The head worker, when it waits and nothing is being handed over, starts getting raw pieces.
    void CheckRawWait();
    void CheckCookedWait();
    // Where the index-th stored piece sits in its stack: rows of six, stacked upward.
    Vec3 GetPos(int index) const;
    // Leaving the world: empty queues and storage.
    void Clear();

    int worldIndex;
    int rawCount = 0;
    int cookedCount = 0;
    bool isRawGetting = false;
    bool isCookedGetting = false;
    CarrierQueue rawWaitList;
    CarrierQueue cookedWaitList;
    // The belt view stacks the stored piece.
    std::function<void(bool isCooked, Transform* target)> addSaveAction;

private:
    // Shared by both sides: the head carrier of a non-empty queue, when pieces are there.
    static void CheckWait(CarrierQueue& waitList, int count, bool getting);
};

}  // namespace fry
