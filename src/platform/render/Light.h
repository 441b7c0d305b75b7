// The scene's directional light (the sun) and its ambient fill.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace fry {

class ComponentRegistry;

class Light : public Component {
public:
    // The way the light travels, world space: by default from above, in front and to the left.
    static constexpr Vec3 kDefaultDirection{0.4f, -1.f, 0.6f};

    // Template fields.
    Vec3 direction = kDefaultDirection;
    // A warm sun over a cool fill: tops come out near their own colour, sides a step darker each.
    Color color{1.f, 0.96f, 0.9f, 1.f};
    float intensity = 0.5f;
    Color ambient{0.58f, 0.6f, 0.68f, 1.f};

    // Unit length; the default direction when the field is zero.
    Vec3 NormalizedDirection() const;

    static void Register(ComponentRegistry& registry);

private:
    SceneList ListedAs() const final { return SceneList::Light; }
};

}  // namespace fry
