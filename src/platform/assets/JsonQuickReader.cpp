// One-pass JSON reading into nlohmann values; declines whatever it does not take plainly.
#include "platform/assets/JsonQuickReader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

namespace fry {

namespace {

using Json = nlohmann::json;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// What each byte is to the reader, looked up once per byte: the game's files are mostly indentation and
// plain ASCII text.
enum : unsigned char { kSpace = 1, kStringStop = 2 };

constexpr std::array<unsigned char, 256> MakeByteClasses() {
    std::array<unsigned char, 256> classes{};
    for (const char c : {' ', '\n', '\r', '\t'})
        classes[static_cast<unsigned char>(c)] |= kSpace;
    // A string's plain run stops at its end, an escape, a control byte or the lead byte of a UTF-8 sequence.
    for (int c = 0; c < 0x20; ++c)
        classes[static_cast<size_t>(c)] |= kStringStop;
    for (int c = 0x80; c < 0x100; ++c)
        classes[static_cast<size_t>(c)] |= kStringStop;
    classes[static_cast<unsigned char>('"')] |= kStringStop;
    classes[static_cast<unsigned char>('\\')] |= kStringStop;
    return classes;
}
constexpr std::array<unsigned char, 256> kByteClasses = MakeByteClasses();

bool Is(char c, unsigned char what) {
    return (kByteClasses[static_cast<unsigned char>(c)] & what) != 0;
}

class Cursor {
public:
    explicit Cursor(std::string_view text) : m_p(text.data()), m_end(text.data() + text.size()) {}

    bool Document(Json& out) {
        // nlohmann skips a byte order mark; it is rare enough to leave to it.
        if (m_end - m_p >= 3 && static_cast<unsigned char>(m_p[0]) == 0xEF) return false;
        if (!Value(out)) return false;
        SkipSpace();
        return m_p == m_end;
    }

private:
    void SkipSpace() {
        while (m_p != m_end && Is(*m_p, kSpace))
            ++m_p;
    }

    bool Value(Json& out) {
        SkipSpace();
        if (m_p == m_end) return false;
        switch (*m_p) {
            case '{':
                return Object(out);
            case '[':
                return Array(out);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                return Literal("true", out, Json(true));
            case 'f':
                return Literal("false", out, Json(false));
            case 'n':
                return Literal("null", out, Json(nullptr));
            default:
                return Number(out);
        }
    }

    bool Literal(std::string_view word, Json& out, Json value) {
        if (static_cast<size_t>(m_end - m_p) < word.size() || std::string_view(m_p, word.size()) != word)
            return false;
        m_p += word.size();
        out = std::move(value);
        return true;
    }

    bool Object(Json& out) {
        if (++m_depth > JsonQuickReader::kMaxDepth) return false;
        ++m_p;  // '{'
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        SkipSpace();
        if (m_p != m_end && *m_p == '}') {
            ++m_p;
            --m_depth;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (m_p == m_end || *m_p != '"') return false;
            std::string key;
            if (!String(key)) return false;
            SkipSpace();
            if (m_p == m_end || *m_p != ':') return false;
            ++m_p;
            // A repeated key keeps its last value, as with nlohmann.
            if (!Value(members[std::move(key)])) return false;
            SkipSpace();
            if (m_p == m_end) return false;
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p != '}') return false;
            ++m_p;
            --m_depth;
            return true;
        }
    }

    bool Array(Json& out) {
        if (++m_depth > JsonQuickReader::kMaxDepth) return false;
        ++m_p;  // '['
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        SkipSpace();
        if (m_p != m_end && *m_p == ']') {
            ++m_p;
            --m_depth;
            return true;
        }
        // Most of the game's lists are points, sizes and colours: room for four spares growing from one.
        items.reserve(4);
        for (;;) {
            items.emplace_back();
            if (!Value(items.back())) return false;
            SkipSpace();
            if (m_p == m_end) return false;
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p != ']') return false;
            ++m_p;
            --m_depth;
            return true;
        }
    }

    // The bytes after a lead byte of a UTF-8 sequence, checked as nlohmann checks them (no overlong forms,
    // no surrogates, nothing past U+10FFFF).
    bool Utf8Tail(unsigned char lead) {
        int count = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // the range of the first continuation byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            count = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            count = 2;
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            count = 3;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        if (m_end - m_p < count) return false;
        for (int i = 0; i < count; ++i) {
            const auto c = static_cast<unsigned char>(m_p[i]);
            if (c < (i == 0 ? lo : 0x80) || c > (i == 0 ? hi : 0xBF)) return false;
        }
        m_p += count;
        return true;
    }

    // Four hex digits after "\u"; m_p is on the 'u' and ends past the digits.
    bool Hex4(uint32_t& out) {
        if (m_end - m_p < 5) return false;
        out = 0;
        for (int i = 1; i <= 4; ++i) {
            const char c = m_p[i];
            out <<= 4;
            if (IsDigit(c))
                out |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                out |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                out |= static_cast<uint32_t>(c - 'A' + 10);
            else
                return false;
        }
        m_p += 5;
        return true;
    }

    // A \u escape as UTF-8; a surrogate must pair with a second escape, as nlohmann demands.
    bool Unicode(std::string& out) {
        uint32_t code = 0;
        if (!Hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t low = 0;
            if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u') return false;
            ++m_p;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    bool String(std::string& out) {
        ++m_p;  // '"'
        for (;;) {
            const char* run = m_p;
            while (m_p != m_end) {
                if (!Is(*m_p, kStringStop)) {
                    ++m_p;
                    continue;
                }
                const auto c = static_cast<unsigned char>(*m_p);
                if (c < 0x80) break;  // its end, an escape or a control byte
                ++m_p;
                if (!Utf8Tail(c)) return false;
            }
            out.append(run, m_p);
            if (m_p == m_end || static_cast<unsigned char>(*m_p) < 0x20) return false;
            if (*m_p == '"') {
                ++m_p;
                return true;
            }
            // A backslash; anything wrong after it is left to nlohmann.
            if (++m_p == m_end) return false;
            switch (*m_p) {
                case '"':
                case '\\':
                case '/':
                    out += *m_p;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u':
                    if (!Unicode(out)) return false;
                    continue;
                default:
                    return false;
            }
            ++m_p;
        }
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, typed as nlohmann types it: a whole number as signed
    // (with a minus) or unsigned, anything else, or a whole number too big for 64 bits, as a double.
    bool Number(Json& out) {
        const char* start = m_p;
        const bool negative = *m_p == '-';
        if (negative) ++m_p;
        if (m_p == m_end || !IsDigit(*m_p)) return false;
        if (*m_p == '0')
            ++m_p;
        else
            while (m_p != m_end && IsDigit(*m_p))
                ++m_p;
        bool whole = true;
        if (m_p != m_end && *m_p == '.') {
            whole = false;
            ++m_p;
            if (m_p == m_end || !IsDigit(*m_p)) return false;
            while (m_p != m_end && IsDigit(*m_p))
                ++m_p;
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            whole = false;
            ++m_p;
            if (m_p != m_end && (*m_p == '+' || *m_p == '-')) ++m_p;
            if (m_p == m_end || !IsDigit(*m_p)) return false;
            while (m_p != m_end && IsDigit(*m_p))
                ++m_p;
        }
        if (whole) {
            if (negative) {
                int64_t v = 0;
                if (std::from_chars(start, m_p, v).ec == std::errc()) {
                    out = Json(static_cast<Json::number_integer_t>(v));
                    return true;
                }
            } else {
                uint64_t v = 0;
                if (std::from_chars(start, m_p, v).ec == std::errc()) {
                    out = Json(static_cast<Json::number_unsigned_t>(v));
                    return true;
                }
            }
        }
        // Out of range (overflow, or an underflow that nlohmann keeps as a tiny or zero value) is declined.
        double d = 0.0;
        if (std::from_chars(start, m_p, d).ec != std::errc() || !std::isfinite(d)) return false;
        out = Json(static_cast<Json::number_float_t>(d));
        return true;
    }

    const char* m_p;
    const char* m_end;
    int m_depth = 0;
};

}  // namespace

bool JsonQuickReader::Read(std::string_view text, nlohmann::json& out) {
    return Cursor(text).Document(out);
}

}  // namespace fry
