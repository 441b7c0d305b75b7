// Component types known by name.
#include "platform/scene/ComponentRegistry.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace fry {

// Looks up component types by name or by C++ type, and their fields by a linear search. The
// registry owns the descriptions in m_types, while both maps hold plain pointers into them.
const FieldInfo* ComponentTypeInfo::FindField(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

void ComponentRegistry::Add(std::unique_ptr<ComponentTypeInfo> info) {
    if (m_byName.count(info->name)) {
        Log::Warning("Component type registered twice: " + info->name + " (the later one is used)");
    }
    // Repeating a name redirects the map, but the earlier description stays owned in m_types, so
    // pointers already given out remain valid.
    m_byName[info->name] = info.get();
    m_byType[info->type] = info.get();
    m_types.push_back(std::move(info));
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view typeName) const {
    auto it = m_byName.find(std::string(typeName));
    return it == m_byName.end() ? nullptr : it->second;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, info] : m_byName)
        out.push_back(name);
    // The map has no fixed order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace fry
