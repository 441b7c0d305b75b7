// The plain class name of a type, from the compiler's demangler.
#include "framework/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace fry {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
    // Cut at the last "::" outside template arguments, so Pool<fry::Food> keeps its argument.
    int depth = 0;
    size_t cut = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        if (depth == 0 && full[i] == ':' && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}

}  // namespace fry
