// The pen's counter.
#include "economy/worlds/FarmInfo.h"

#include "platform/engine/Engine.h"

namespace fry {

FarmInfo::FarmInfo(int world) : worldIndex(world) {}

void FarmInfo::Update() {
    if (curCount > MAX_COUNT - 1) return;
    Engine* engine = Engine::Current();
    countTimer += engine ? engine->Time().DeltaTime() : 0.f;
    if (countTimer >= addDuration) {
        curCount += 1;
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
