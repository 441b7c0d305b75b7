// Looks at one scene object for a script: where it is on screen, and what it shows.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace fry {

class Engine;
class GameObject;

class ObjectReport {
public:
    // The object at a slash path from a scene root, or null; below the root, a segment "name[k]" is the k-th
    // child (from 0) of that name, where several share it (the yard's trucks).
    static GameObject* Find(Engine& engine, const std::string& path);
    // Where a pointer would touch the object, in screen pixels from the bottom-left: the centre of an
    // interface element's rectangle, else the main camera's projection of its world position. Nothing when
    // the point is behind the camera, outside the screen, or there is no camera to project with.
    static std::optional<Vec2> ScreenPoint(Engine& engine, const GameObject& go);
    // path, found, active, visible, position, screen, and where the object has them text, color, fill and
    // sprite.
    static nlohmann::ordered_json Describe(Engine& engine, const std::string& path);
};

}  // namespace fry
