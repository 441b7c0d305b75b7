// The text pieces of the asset readers' JSON error messages.
#include "platform/assets/JsonErrorText.h"

#include <algorithm>

namespace fry {

// Turns nlohmann's messages and byte offsets into text and positions for error reports, working
// only on the strings passed in. ParseErrorReason strips the prefix through WithoutPrefix first,
// and RangeErrorPosition finds an offset and leaves the counting to LineAndColumn. Keys are
// escaped in one pass, so "a~/b" becomes "a~0~1b" and an inserted '~' is not escaped again.
std::string JsonErrorText::PointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string JsonErrorText::WithoutPrefix(const std::string& what) {
    if (what.rfind("[json.exception.", 0) == 0) {
        const size_t end = what.find("] ");
        if (end != std::string::npos) return what.substr(end + 2);
    }
    return what;
}

std::string JsonErrorText::ParseErrorReason(const std::string& what) {
    const std::string stripped = WithoutPrefix(what);
    const size_t at = stripped.find("parse error");
    if (at != std::string::npos) {
        // The position sits between "parse error" and the first ": " after it, so the reason
        // starts two characters past that colon.
        const size_t colon = stripped.find(": ", at);
        if (colon != std::string::npos) return stripped.substr(colon + 2);
    }
    return stripped;
}

void JsonErrorText::LineAndColumn(std::string_view text, size_t offset, size_t& line, size_t& column) {
    offset = std::min(offset, text.size());
    line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    column = offset - lineStart + 1;
}

void JsonErrorText::RangeErrorPosition(std::string_view text, const std::string& what, size_t& line,
                                       size_t& column) {
    size_t offset = text.size();
    const std::string marker = "parsing '";
    if (const size_t start = what.find(marker); start != std::string::npos) {
        const size_t end = what.find('\'', start + marker.size());
        const std::string number = what.substr(start + marker.size(), end - start - marker.size());
        // An empty number would match at offset 0 and report the text's start, so it keeps the end
        // position instead.
        if (const size_t at = text.find(number); !number.empty() && at != std::string_view::npos) offset = at;
    }
    LineAndColumn(text, offset, line, column);
}

}  // namespace fry
