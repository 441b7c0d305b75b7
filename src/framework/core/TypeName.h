// The plain class name of a type ("CoDelegator"), for the objects and log lines named after a class.
#pragma once

#include <string>
#include <typeinfo>

namespace fry {

// The demangled name without its namespaces: fry::CoDelegator gives "CoDelegator".
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace fry
