// The pen's counter.
#include "economy/worlds/FarmInfo.h"

namespace fry {

// Refills the pen one chicken at a time up to MAX_COUNT, while AddCount changes the same counter
// from outside without limits.
FarmInfo::FarmInfo(int world) : worldIndex(world) {}

void FarmInfo::Update(float deltaTime) {
    if (curCount > MAX_COUNT - 1) return;
    countTimer += deltaTime;
    if (countTimer >= addDuration) {
        curCount += 1;
        // Surplus time is dropped, so even a very long frame adds just one chicken.
        countTimer = 0.f;
        if (addChickenAction) addChickenAction();
    }
}

void FarmInfo::AddCount(bool isAdd) {
    curCount += isAdd ? 1 : -1;
}

void FarmInfo::Clear() {
    curCount = MAX_COUNT;
}

}  // namespace fry
