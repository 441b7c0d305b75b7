// Text helpers of the table reader.
#include "framework/refdata/TableText.h"

#include <charconv>
#include <limits>

namespace fry {
namespace {

// Trims, splits, compares and converts the text of table cells. Trimming and splitting return
// views into the caller's text, so that text must outlive the results. The number and bool parsers
// drop ASCII blanks themselves, then demand that the whole remaining text fits their form, and
// answer nullopt otherwise. Unicode spaces are removed only by TrimSpace, so a caller expecting
// them must run it before parsing.
bool IsAsciiSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The length of the UTF-8 white-space character starting at text[i], or 0.
size_t SpaceAt(std::string_view text, size_t i) {
    // Reads past the end give 0, which matches no pattern below, so a multi-byte space cut off at
    // the end of the text is not taken for a space.
    const auto b = [&](size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    if (IsAsciiSpace(b(0))) return 1;
    if (b(0) == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;  // next line, no-break space
    if (b(0) == 0xE1 && b(1) == 0x9A && b(2) == 0x80) return 3;    // ogham space mark
    if (b(0) == 0xE2 && b(1) == 0x80) {
        const unsigned c = b(2);
        // U+2000..U+200A, line and paragraph separators, narrow no-break space
        if ((c >= 0x80 && c <= 0x8A) || c == 0xA8 || c == 0xA9 || c == 0xAF) return 3;
    }
    if (b(0) == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;  // medium mathematical space
    if (b(0) == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;  // ideographic space
    return 0;
}

// The length of the white-space character ending just before text[end], or 0.
size_t SpaceBefore(std::string_view text, size_t end) {
    // Tries start positions one to three bytes back and accepts a space only if it ends exactly at
    // end. For a trailing ideographic space, lengths 1 and 2 start on continuation bytes and fail,
    // and length 3 matches.
    for (size_t len = 1; len <= 3 && len <= end; ++len)
        if (SpaceAt(text, end - len) == len) return len;
    return 0;
}

// Works on single bytes and leaves Unicode spaces in place.
std::string_view TrimAsciiSpace(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && IsAsciiSpace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

template <class I>
std::optional<I> ParseInteger(std::string_view text) {
    text = TrimAsciiSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Rejects an empty text, a lone sign and a second sign, as in "+-5".
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    // Read as unsigned magnitude so that the smallest value, whose magnitude does not fit I, is still taken.
    uint64_t magnitude = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // Refuses trailing characters such as "12a" and magnitudes beyond 64 bits.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    // The negative side reaches one further: for int32_t the limit is 2147483647, or 2147483648
    // after a minus.
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<I>::max()) + (negative ? 1u : 0u);
    if (magnitude > limit) return std::nullopt;
    if (!negative) return static_cast<I>(magnitude);
    // Negating magnitude - 1 and then subtracting 1 keeps the smallest value from overflowing:
    // 2147483648 becomes -2147483647 - 1. For "-0" the unsigned subtraction wraps, the cast gives
    // -1, and the result is 0.
    return static_cast<I>(-static_cast<int64_t>(magnitude - 1) - 1);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string_view TrimSpace(std::string_view text) {
    for (size_t n; !text.empty() && (n = SpaceAt(text, 0)) != 0;)
        text.remove_prefix(n);
    for (size_t n; !text.empty() && (n = SpaceBefore(text, text.size())) != 0;)
        text.remove_suffix(n);
    return text;
}

// The result has at least one part: empty text gives one empty part, and a trailing separator adds
// an empty last one.
std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Bytes outside A to Z are compared as they are, so accented letters must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::optional<int32_t> ParseInt32(std::string_view text) {
    return ParseInteger<int32_t>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

std::optional<double> ParseNumber(std::string_view text) {
    text = TrimAsciiSpace(text);
    // Rebuild the number without group separators, checking the form on the way.
    std::string plain;
    plain.reserve(text.size());
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // A plus sign is accepted but not copied, because from_chars does not take one.
        if (text[i] == '-') plain.push_back('-');
        ++i;
    }
    bool digits = false;
    // Commas are skipped once a digit has been seen, without checking group sizes: "1,234.5"
    // becomes "1234.5", and "1,23" reads as 123.
    while (i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && digits))) {
        if (text[i] != ',') {
            plain.push_back(text[i]);
            digits = true;
        }
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        plain.push_back('.');
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            plain.push_back(text[i++]);
            digits = true;
        }
    }
    // One digit on either side of the point is enough, so ".5" and "5." pass while "." does not.
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain.push_back(text[i++]);
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are refused.
        if (i >= text.size() || !IsDigit(text[i])) return std::nullopt;
        while (i < text.size() && IsDigit(text[i]))
            plain.push_back(text[i++]);
    }
    // Anything left over makes the text no number, including a comma in the fraction.
    if (i != text.size()) return std::nullopt;
    double value = 0.0;
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A value too large for a double is refused rather than taken as infinite.
    if (res.ec != std::errc() || res.ptr != plain.data() + plain.size()) return std::nullopt;
    return value;
}

// Only the two words count; "1", "0" and empty text give nullopt.
std::optional<bool> ParseBoolText(std::string_view text) {
    text = TrimAsciiSpace(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

}  // namespace fry
