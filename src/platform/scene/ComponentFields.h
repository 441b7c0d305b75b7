// The definition of ComponentRegistry::Builder::Field: how a template's JSON value reaches a component's
// field.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/JsonMath.h"

namespace fry {

// Adds a named field to a component type as two closures over a member pointer, one reading it
// from JSON and one writing it back. Both cast without a check, so the component passed in must
// really be a T.
template <class T>
template <class F>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Field(std::string fieldName, F T::*member) {
    FieldInfo f;
    f.name = std::move(fieldName);
    f.read = [member](Component& c, const nlohmann::json& j, std::string& error) {
        try {
            // The conversion throws before the assignment, so a value of the wrong kind leaves the
            // field as it was.
            static_cast<T&>(c).*member = j.get<F>();
            return true;
        } catch (const nlohmann::json::exception& e) {
            error = e.what();
            return false;
        }
    };
    f.write = [member](const Component& c) { return nlohmann::json(static_cast<const T&>(c).*member); };
    m_info->fields.push_back(std::move(f));
    return *this;
}

}  // namespace fry
