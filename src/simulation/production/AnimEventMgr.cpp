// The animation-event relay.
#include "simulation/production/AnimEventMgr.h"

#include "framework/assets/ObjectPool.h"
#include "platform/scene/GameObject.h"

namespace fry {

// Turns the name of an animation event into a call of the matching method, which runs the function
// stored for it. HandleEvent compares names exactly, including case and spelling, and its result
// tells whether the name is known, not whether a callback was set. RecycleText differs from the
// rest: it uses no callback and gives its own object to the pool.
void AnimEventMgr::Create() {
    Call(createAction);
}
void AnimEventMgr::MechineTake() {
    Call(machineTakeAction);
}
void AnimEventMgr::MachineChange() {
    Call(machineChangeAction);
}
void AnimEventMgr::MechinePut() {
    Call(machinePutAction);
}
void AnimEventMgr::RecycleText() {
    ObjectPool::Instance().Recycle(&gameObject(), true);
}
void AnimEventMgr::LoadingFinish() {
    Call(closeLoading);
}
void AnimEventMgr::CatchChicken() {
    Call(catchAction);
}

bool AnimEventMgr::HandleEvent(std::string_view eventName) {
    if (eventName == "Create") {
        Create();
    } else if (eventName == "MechineTake") {
        MechineTake();
    } else if (eventName == "MachineChange") {
        MachineChange();
    } else if (eventName == "MechinePut") {
        MechinePut();
    } else if (eventName == "RecycleText") {
        RecycleText();
    } else if (eventName == "LoadingFinish") {
        LoadingFinish();
    } else if (eventName == "CatchChicken") {
        CatchChicken();
    } else {
        return false;
    }
    return true;
}

}  // namespace fry
