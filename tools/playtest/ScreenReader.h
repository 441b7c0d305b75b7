// What the playtest bot can see: the amounts on labels, the buy buttons on screen with their prices, and
// the HUD's buttons and offers it may tap.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace fry {

class Engine;
class GameObject;

// One buy button a player can see: a lock panel (a new floor, the restaurant, a table, a truck) or a level.
struct Offer {
    enum class Kind { Unlock, Level };
    Kind kind = Kind::Level;
    bool diamonds = false;  // priced in diamonds (the porters' and waiters' levels), else in gold
    std::string label;      // the scene path of the button, for the timeline
    double cost = 0.0;
    Vec2 screen;
};

class ScreenReader {
public:
    // "5.04K" as the game prints amounts (its unit table's suffixes); nullopt for a text that is not one.
    static std::optional<double> ParseAmount(const std::string& text);
    // The text of a label (a UI text or a world-space one) at the scene path; nullopt when it is not shown.
    static std::optional<std::string> Label(Engine& engine, const std::string& path);
    // True when the object at the path is active in the scene and its centre is on screen.
    static bool OnScreen(Engine& engine, const std::string& path);
    // The screen point to tap the object at the path; nullopt when it is not on screen.
    static std::optional<Vec2> TapPoint(Engine& engine, const std::string& path);
    // The first active object of this name under the pool (where the worlds and their people live) whose
    // centre is on screen, as a scene path; nullopt when none is.
    static std::optional<std::string> FindOnScreen(Engine& engine, const std::string& name);
    // Every buy button of the world being played that is on screen and shows a price.
    static std::vector<Offer> VisibleOffers(Engine& engine);
    // The gold and diamonds the top bar shows.
    static std::optional<double> ShownGold(Engine& engine);
    static std::optional<double> ShownDiamonds(Engine& engine);
    // The scene path of an object from its root, "[k]" picking among children of one name.
    static std::string PathOf(const GameObject& go);
};

}  // namespace fry
