// UTF-8 decoding and encoding.
#include "platform/text/Utf8.h"

#include <cstdint>

namespace fry {

// Gives a fresh string for each call; the overload below takes the caller's string instead, whose
// room can be used again from call to call.
std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    Decode(text, out);
    return out;
}

void Utf8::Decode(std::string_view text, std::u32string& out) {
    out.clear();
    // A code point takes at least one byte, so the byte count is an upper bound and the loop never
    // has to grow the string.
    out.reserve(text.size());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const auto b0 = static_cast<uint8_t>(text[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        // Length and the allowed range of the second byte follow the well-formed table of the Unicode
        // standard; that range is what rules out overlong forms, surrogates and values past U+10FFFF.
        int length = 0;
        uint8_t lo = 0x80, hi = 0xBF;
        char32_t cp = 0;
        // C0 and C1 could only begin overlong forms, so they fall through to the last branch along
        // with stray continuation bytes and F5 to FF.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            cp = b0 & 0x0F;
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            cp = b0 & 0x07;
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 1; k < length; ++k, ++j) {
            if (j >= n) {
                ok = false;
                break;
            }
            const auto b = static_cast<uint8_t>(text[j]);
            // Only the second byte has the narrowed range. For E0 80 80 the minimum is A0, so E0
            // alone becomes one U+FFFD, and each 80 is then met as a stray byte: three
            // replacements in all.
            const uint8_t min = k == 1 ? lo : 0x80;
            const uint8_t max = k == 1 ? hi : 0xBF;
            if (b < min || b > max) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        if (ok) {
            out.push_back(cp);
        } else {
            // The lead byte and the good continuation bytes after it make one bad subsequence.
            out.push_back(kReplacement);
        }
        // After a failure j stands on the byte that did not fit, which is left unread because it
        // may begin a character of its own: E2 82 41 gives U+FFFD and then 'A'. As j is at least i
        // + 1, the loop moves on with every pass.
        i = j;
    }
}

void Utf8::Append(std::string& out, char32_t cp) {
    // The replacement is chosen before the length, so a surrogate such as U+D800 comes out as the
    // three bytes EF BF BD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // The sixteen bits are split 4, 6 and 6: U+20AC gives E2, 82, AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view codepoints) {
    std::string out;
    // One byte per code point is the least needed; text beyond ASCII makes the string grow
    // further.
    out.reserve(codepoints.size());
    for (char32_t cp : codepoints)
        Append(out, cp);
    return out;
}

}  // namespace fry
