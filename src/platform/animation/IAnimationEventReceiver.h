// The interface of components that act on the named events of the clips played on their object.
#pragma once

#include <string_view>

namespace fry {

// A component of an Animator's object that implements this hears every event of the clips played there
// (in the engine's animation-event step, in component order). It answers whether the name was one of its
// own; an event no component takes is reported once as a warning, which catches misspelt names in clips.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(std::string_view eventName) = 0;
};

}  // namespace fry
