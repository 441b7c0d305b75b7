// The relay of animation events: clips name one of its methods, which calls the callback set by code.
#pragma once

#include <functional>
#include <string_view>

#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/scene/Component.h"

namespace fry {

// An unset callback is skipped. "MechineTake" and "MechinePut" are the event names as the clips spell them.
// It sits on the object of the Animator whose clips raise the events.
class AnimEventMgr : public Component, public IAnimationEventReceiver {
public:
    std::function<void()> createAction;
    std::function<void()> machineTakeAction;
    std::function<void()> machinePutAction;
    std::function<void()> machineChangeAction;
    std::function<void()> closeLoading;
    std::function<void()> catchAction;

    // The event methods, by their clip names.
    void Create();
    void MechineTake();
    void MachineChange();
    void MechinePut();
    // The animated effect is over: its object goes back to the pool.
    void RecycleText();
    void LoadingFinish();
    void CatchChicken();

    // Calls the method of that event name; false when no method has that name.
    bool HandleEvent(std::string_view eventName);
    bool OnAnimationEvent(std::string_view eventName) override { return HandleEvent(eventName); }

private:
    static void Call(const std::function<void()>& action) {
        if (action) action();
    }
};

}  // namespace fry
