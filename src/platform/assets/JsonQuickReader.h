// A quick reader of plain, well-formed JSON into nlohmann values, for the asset files read at start-up.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace fry {

// nlohmann's own parser lexes a character at a time and keeps positions for its messages; asset files are
// almost always well formed, so they are read here in one pass and nlohmann is asked only when this reader
// declines. A declined text is then parsed by nlohmann, which gives the value or the exact fault, so
// messages about broken files stay as they were.
class JsonQuickReader {
public:
    // Nesting deeper than this is declined (this reader recurses; nlohmann does not).
    static constexpr int kMaxDepth = 256;

    // True with the document in `out`; false, with `out` in no particular state, for a text this reader
    // does not take: any syntax fault, a byte order mark, a number it cannot hold exactly as
    // nlohmann would, or nesting deeper than kMaxDepth. What it accepts, nlohmann reads to the same value
    // of the same types.
    static bool Read(std::string_view text, nlohmann::json& out);
};

}  // namespace fry
