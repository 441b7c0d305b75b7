// The game's state as one JSON object: the fields scripts, tests and tools read after `dump`.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace fry {

class Engine;

// Each field comes from a small section function over its part of the game; a section gives nothing while
// its part is not running (the guide before the interface hands one to the worlds), and the field is then
// left out. Field names and meanings are a stable interface: later parts add fields, none is renamed.
class StateDump {
public:
    using Json = nlohmann::ordered_json;
    struct Section {
        const char* field;
        std::optional<Json> (*make)(Engine& engine);
    };

    // The sections in the order their fields are written.
    static const std::vector<Section>& Sections();
    static Json Build(Engine& engine);
    // Build, as one line without spaces.
    static std::string Line(Engine& engine);
};

}  // namespace fry
