// The game's start-up list in one place: the managers in their start order, the per-frame ticks, the
// offline pause; and the component types of every layer, registered before the first scene loads.
#pragma once

#include "sdk/AdProvider.h"

namespace fry {

class Engine;

class GameStartup {
public:
    static constexpr const char* kFirstScene = "Main";

    // Registers the game's component types and fills the start-up component's lists.
    static void Install(Engine& engine);
    // Loads the first scene (its start-up object runs the rest) and sets up the advertisement facade with
    // the chosen network; false when the scene is missing.
    static bool LoadFirstScene(Engine& engine, AdProvider ads = AdProvider::Simulated);

private:
    // The banner that tells the player when progress is not being saved, under the interface's top layer.
    static void AddSaveNotice(Engine& engine);
};

}  // namespace fry
