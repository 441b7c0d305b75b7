// A component for particle-effect templates: the effect goes back to the pool by itself once it has finished.
#pragma once

#include "platform/scene/Component.h"

namespace fry {

class ComponentRegistry;

// Effects are fetched from the pool and never handed back by their users; this hands them back.
class AutoRecycleFX : public Component {
public:
    static void Register(ComponentRegistry& registry);

protected:
    // Once the object's particle effect has stopped playing (emission over, last particle gone), the object
    // is recycled to the pool's node. An object without an effect is left alone.
    void Update() override;
};

}  // namespace fry
