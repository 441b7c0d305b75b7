// A tap hook on a scene collider: a press released over it calls clickAction when its object is a truck.
#pragma once

#include <functional>

#include "platform/scene/Component.h"

namespace fry {

class TriggerProxy : public Component {
public:
    static constexpr const char* kCarTag = "Car";

    // Nothing in the game sets it yet; it is the hook for tapping trucks.
    std::function<void()> clickAction;

protected:
    void OnMouseUpAsButton() override;
};

}  // namespace fry
