// Component types known by name, with the fields that templates may set, so that templates can name them.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"

namespace fry {

struct FieldInfo {
    std::string name;
    // Sets the field from JSON; false with a reason when the value does not fit the field.
    std::function<bool(Component&, const nlohmann::json&, std::string& error)> read;
    std::function<nlohmann::json(const Component&)> write;
};

struct ComponentTypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(std::string_view fieldName) const;
};

class ComponentRegistry {
public:
    template <class T>
    class Builder {
    public:
        explicit Builder(ComponentTypeInfo& info) : m_info(&info) {}
        // Any member type that nlohmann-json can read and write (numbers, strings, vectors, colours, enums
        // with a declared mapping, lists of these). Defined in ComponentFields.h, which the files that
        // register fields include: JSON stays out of this header and so out of everything that names the
        // registry or the engine.
        template <class F>
        Builder& Field(std::string fieldName, F T::*member);

    private:
        ComponentTypeInfo* m_info;
    };

    template <class T>
    Builder<T> Register(std::string typeName) {
        auto info = std::make_unique<ComponentTypeInfo>();
        info->name = typeName;
        info->type = typeid(T);
        info->create = []() -> std::unique_ptr<Component> { return Component::Create<T>(); };
        ComponentTypeInfo& ref = *info;
        Add(std::move(info));
        return Builder<T>(ref);
    }

    const ComponentTypeInfo* Find(std::string_view typeName) const;
    const ComponentTypeInfo* Find(std::type_index type) const;
    template <class T>
    const ComponentTypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    std::vector<std::string> Names() const;

private:
    void Add(std::unique_ptr<ComponentTypeInfo> info);
    std::vector<std::unique_ptr<ComponentTypeInfo>> m_types;
    std::unordered_map<std::string, ComponentTypeInfo*> m_byName;
    std::unordered_map<std::type_index, ComponentTypeInfo*> m_byType;
};

}  // namespace fry
