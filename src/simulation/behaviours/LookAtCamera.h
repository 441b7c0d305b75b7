// A billboard: turns its object to the main camera's rotation every frame.
#pragma once

#include "platform/scene/Component.h"

namespace fry {

class LookAtCamera : public Component {
protected:
    void Update() override;
};

}  // namespace fry
