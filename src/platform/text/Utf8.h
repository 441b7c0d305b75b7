// UTF-8 decoding and encoding for interface text: damaged bytes become U+FFFD instead of failing.
#pragma once

#include <string>
#include <string_view>

namespace fry {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Code points of the text. Each damaged piece (a stray or missing continuation byte, an overlong form, a
    // surrogate, a value past U+10FFFF) becomes one U+FFFD per maximal bad subsequence, so the rest of the
    // line still shows.
    static std::u32string Decode(std::string_view text);
    // The same into `out` (emptied first, its room kept).
    static void Decode(std::string_view text, std::u32string& out);
    // Appends the UTF-8 form of a code point; invalid ones are written as U+FFFD.
    static void Append(std::string& out, char32_t codepoint);
    static std::string Encode(std::u32string_view codepoints);
};

}  // namespace fry
