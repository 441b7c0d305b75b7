// Fuzz target: an automation script, line by line through the script parser.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/automation/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int number = 0;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        fry::ScriptParser::ParseLine(text.substr(start, end - start), ++number);
        start = end + 1;
    }
    return 0;
}
