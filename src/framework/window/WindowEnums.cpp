// Template forms of the window system's enumerations.
#include "framework/window/WindowEnums.h"

#include <string>

namespace fry {
namespace {

// Writes the window enumerations to JSON by name and reads them back through ReadByName, which
// accepts only strings matching an entry of the type's names.
template <class E>
void ReadByName(const nlohmann::json& j, E& out, const char* what) {
    if (j.is_string())
        if (const auto value = EnumFromName<E>(j.get_ref<const std::string&>())) {
            out = *value;
            return;
        }
    // Non-strings and unknown names both end here with out unchanged: 1 gives "unknown window
    // type: 1".
    throw nlohmann::json::type_error::create(302, std::string("unknown ") + what + ": " + j.dump(), &j);
}

}  // namespace

void to_json(nlohmann::json& j, WindowType v) {
    j = EnumName(v);
}
void from_json(const nlohmann::json& j, WindowType& v) {
    ReadByName(j, v, "window type");
}
void to_json(nlohmann::json& j, OpenAnimType v) {
    j = EnumName(v);
}
void from_json(const nlohmann::json& j, OpenAnimType& v) {
    ReadByName(j, v, "window animation type");
}

}  // namespace fry
