// Fuzz target: a scene template's text through the template loader, with the engine's component types.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzQuiet.h"
#include "platform/assets/TemplateParser.h"
#include "platform/engine/EngineComponents.h"
#include "platform/scene/ComponentRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fry::fuzz::Quiet();
    static fry::ComponentRegistry* registry = [] {
        auto* r = new fry::ComponentRegistry();
        fry::RegisterEngineComponents(*r);
        return r;
    }();
    const fry::TemplateParser parser(registry);
    parser.Parse(std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz/Input", "fuzz.json");
    return 0;
}
