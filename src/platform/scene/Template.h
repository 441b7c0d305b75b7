// A parsed scene-object template: a tree of objects with their placement and their components' fields.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Template.h"
#include "platform/scene/TemplatePtr.h"

namespace fry {

struct ComponentTypeInfo;

struct TemplateComponent {
    const ComponentTypeInfo* type = nullptr;
    nlohmann::json fields = nlohmann::json::object();  // field name -> value, as written in the template
    bool enabled = true;  // a copy of a live object keeps its disabled components disabled
};

struct TemplateNode {
    std::string name;
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};  // templates write it as Euler angles
    Vec3 scale{1.f};
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

// Immutable once loaded; copies made from it never share state with it or with each other.
struct Template {
    std::string path;  // asset path it was loaded from ("Prefab/Food/Food"), or empty
    TemplateNode root;
};

}  // namespace fry
