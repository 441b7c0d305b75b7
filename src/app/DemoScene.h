// The engine's show scene (--demo): meshes, a world panel, a screen canvas with buttons, labels and a fill
// bar.
#pragma once

namespace fry {

class Engine;

class DemoScene {
public:
    static constexpr const char* kTemplate = "Demo/DemoScene";
    // Builds the scene from its template and wires its buttons; false (logged) when the template is missing.
    static bool Build(Engine& engine);
};

}  // namespace fry
