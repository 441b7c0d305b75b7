// The text pieces of the asset readers' JSON error messages: pointer tokens, nlohmann reasons, positions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fry {

// Shared by the template and animation-controller readers, so that both word their faults the same way.
class JsonErrorText {
public:
    // A key as one token of a JSON pointer: "~" becomes "~0" and "/" becomes "~1".
    static std::string PointerToken(std::string_view key);
    // nlohmann's message without its "[json.exception.type_error.302] " prefix: authors need only the reason.
    static std::string WithoutPrefix(const std::string& what);
    // The reason of a parse error, without the prefix and without nlohmann's own (newline-counting) position.
    static std::string ParseErrorReason(const std::string& what);
    // Line and column (both from 1) of the byte at `offset`; an offset past the end counts as just past the
    // last byte.
    static void LineAndColumn(std::string_view text, size_t offset, size_t& line, size_t& column);
    // Where the number of a range error ("number overflow parsing '1e999'") stands in the text: its line and
    // column, or those of the text's end when it cannot be found.
    static void RangeErrorPosition(std::string_view text, const std::string& what, size_t& line,
                                   size_t& column);
};

}  // namespace fry
