// Belt storage and the carriers' queues.
#include "economy/factory/BeltInfo.h"

#include "economy/factory/ICarrier.h"

namespace fry {
// Keeps two independent sides, raw and cooked, each with a piece count, a queue and a getting
// flag. Pieces raise a count through AddSaveCapacity; carriers join through AddWait, which at once
// tries to start the head carrier. AddSaveCapacity does not run that check itself, so a carrier
// queued before the piece came depends on a later CheckRawWait or CheckCookedWait.
BeltInfo::BeltInfo(int world) : worldIndex(world) {}

bool BeltInfo::CheckSaveMax(bool isCooked) const {
    return GetSaveCount(isCooked) > MAX_COUNT - 1;
}

int BeltInfo::GetSaveCount(bool isCooked) const {
    return isCooked ? cookedCount : rawCount;
}

void BeltInfo::AddSaveCapacity(bool isCooked, Transform* target) {
    (isCooked ? cookedCount : rawCount) += 1;
    if (addSaveAction) addSaveAction(isCooked, target);
}

void BeltInfo::DecreaseSaveCapacity(bool isCooked) {
    (isCooked ? cookedCount : rawCount) -= 1;
}

void BeltInfo::AddWait(bool isCooked, ICarrier* worker, ICarrier* waiter) {
    if (isCooked) {
        cookedWaitList.Add(waiter);
        CheckCookedWait();
    } else {
        rawWaitList.Add(worker);
        CheckRawWait();
    }
}

void BeltInfo::RemoveWait(bool isCooked, ICarrier* worker, ICarrier* waiter) {
    if (isCooked)
        cookedWaitList.Remove(waiter);
    else
        rawWaitList.Remove(worker);
}

void BeltInfo::SetGetting(bool isCooked, bool enable) {
    (isCooked ? isCookedGetting : isRawGetting) = enable;
}

void BeltInfo::CheckRawWait() {
    CheckWait(rawWaitList, rawCount, isRawGetting);
}

void BeltInfo::CheckCookedWait() {
    CheckWait(cookedWaitList, cookedCount, isCookedGetting);
}

void BeltInfo::CheckWait(CarrierQueue& waitList, int count, bool getting) {
    if (count < 1) return;
    // Only the head is looked at, so a head in another state holds back the carriers behind it.
    ICarrier* first = waitList.Front();
    if (!first || first->GetState() != WorkerState::Wait || getting) return;
    // It stays queued while it loads; the belt view takes it out once it is full.
    first->SwitchState(WorkerState::Get);
}

Vec3 BeltInfo::GetPos(int index) const {
    // Index 8 lies in layer 8 / 6 = 1 at place 8 % 6 = 2, which gives (0, 0.4, 1.5).
    return Vec3(0.f, static_cast<float>(index / 6) * 0.4f, static_cast<float>(index % 6) * 0.75f);
}

// The addSaveAction callback is kept.
void BeltInfo::Clear() {
    rawWaitList.Clear();
    cookedWaitList.Clear();
    rawCount = 0;
    cookedCount = 0;
    isRawGetting = false;
    isCookedGetting = false;
}

}  // namespace fry
