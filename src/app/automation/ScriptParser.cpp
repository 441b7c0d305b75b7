// Turns automation script lines into commands.
#include "app/automation/ScriptParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace fry {

namespace {

// A day of game time is 5 million frames at the default step; this bounds the frame count well inside 64
// bits.
constexpr double kMaxSeconds = 1e7;

// A fixed set that ignores the locale. It includes '\r', so a line with a Windows ending parses
// like any other.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Returns a view into the same characters, so the result lives only as long as the caller's text.
// Text of spaces alone becomes empty.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Splits off the first word; `rest` keeps the remainder, trimmed.
std::string_view TakeWord(std::string_view& rest) {
    // Expects `rest` to start with a word: a leading space would give an empty word. Trimming the
    // remainder below keeps this true for the next call, and an exhausted `rest` gives an empty
    // word.
    size_t end = 0;
    while (end < rest.size() && !IsSpace(rest[end]))
        ++end;
    const std::string_view word = rest.substr(0, end);
    rest = Trim(rest.substr(end));
    return word;
}

std::vector<std::string_view> Words(std::string_view rest) {
    std::vector<std::string_view> words;
    // Ends because each call removes at least one character from a text that is not empty.
    while (!rest.empty())
        words.push_back(TakeWord(rest));
    return words;
}

// A finite decimal number with "." as decimal point, whatever the locale.
bool ParseNumber(std::string_view s, double& out) {
    // from_chars accepts a leading minus but no plus, so the plus is removed by hand.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up, so "5s" is refused, and isfinite refuses "inf" and "nan",
    // which from_chars can read. `out` may already be written when this returns false, so callers
    // use it only on success.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Whole numbers only: "2.5" stops at the point and is refused, "-1" is read but fails the sign
// test, and a number too big for 64 bits comes back as an error.
bool ParseCount(std::string_view s, int64_t& out) {
    if (s.empty()) return false;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

// Both ends are allowed, so a duration of 0 is valid.
bool InRange(double seconds) {
    return seconds >= 0.0 && seconds <= kMaxSeconds;
}

std::string Quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// Parses one line: Parse picks a method by the first word, and that method writes the arguments
// straight into m_cmd while checking them. Done then sets the kind and returns a copy; Fail
// returns just a message, so a half-filled command never gets out. The word and rest are views, so
// the line's text must outlive the parser.
class LineParser {
public:
    LineParser(std::string_view word, std::string_view rest, int line) : m_word(word), m_rest(rest) {
        m_cmd.line = line;
    }

    ScriptParser::Result Parse() {
        // Split for the commands that take separate words. Path and Until read m_rest instead, so
        // spaces inside an object path, a file name or a JSON value are kept.
        const std::vector<std::string_view> args = Words(m_rest);
        if (m_word == "run") return Seconds(ScriptCommandKind::Run, args);
        if (m_word == "frames") return Frames(args);
        if (m_word == "tap") return Path(ScriptCommandKind::Tap, "an object path");
        if (m_word == "inspect") return Path(ScriptCommandKind::Report, "an object path");
        if (m_word == "screenshot") return Path(ScriptCommandKind::Screenshot, "a file name");
        if (m_word == "press") return Point(ScriptCommandKind::Press, args);
        if (m_word == "move") return Point(ScriptCommandKind::Move, args);
        if (m_word == "release") return Point(ScriptCommandKind::Release, args);
        if (m_word == "drag") return Drag(args);
        if (m_word == "focus")
            return Choice(args, "lost", ScriptCommandKind::FocusLost, "gained",
                          ScriptCommandKind::FocusGained);
        if (m_word == "quit") return Bare(ScriptCommandKind::Quit, args);
        if (m_word == "dump") return Bare(ScriptCommandKind::Dump, args);
        if (m_word == "clock") return Clock(args);
        if (m_word == "ad") return Ad(args);
        if (m_word == "cheat") return Cheat(args);
        if (m_word == "until") return Until();
        return Fail("unknown command " + Quoted(m_word));
    }

private:
    // Sets the kind last, once the arguments have passed, and leaves the error empty.
    ScriptParser::Result Done(ScriptCommandKind kind) {
        m_cmd.kind = kind;
        return {m_cmd, {}};
    }
    static ScriptParser::Result Fail(std::string why) { return {std::nullopt, std::move(why)}; }
    // "run needs <what>, not '<what was given>'"
    ScriptParser::Result Needs(const std::string& what) {
        return Fail(std::string(m_word) + " needs " + what +
                    (m_rest.empty() ? "" : ", not " + Quoted(m_rest)));
    }

    // Refuses extra words rather than ignoring them, so "quit now" is an error.
    ScriptParser::Result Bare(ScriptCommandKind kind, const std::vector<std::string_view>& args) {
        if (!args.empty()) return Fail(std::string(m_word) + " takes no argument, not " + Quoted(m_rest));
        return Done(kind);
    }

    ScriptParser::Result Seconds(ScriptCommandKind kind, const std::vector<std::string_view>& args) {
        // The count is tested first, since args[0] exists only when it holds. "run 1.5" stores
        // 1.5; "run 1 2" and "run -1" get the usage message.
        if (args.size() != 1 || !ParseNumber(args[0], m_cmd.seconds) || !InRange(m_cmd.seconds))
            return Needs("one number of seconds from 0 to 10000000");
        return Done(kind);
    }

    ScriptParser::Result Frames(const std::vector<std::string_view>& args) {
        if (args.size() != 1 || !ParseCount(args[0], m_cmd.frames))
            return Needs("one whole number of frames, 0 or more");
        return Done(ScriptCommandKind::Frames);
    }

    ScriptParser::Result Path(ScriptCommandKind kind, const char* what) {
        if (m_rest.empty()) return Needs(what);
        // Copied into a string because the command outlives the line it was parsed from.
        m_cmd.text = std::string(m_rest);
        return Done(kind);
    }

    ScriptParser::Result Point(ScriptCommandKind kind, const std::vector<std::string_view>& args) {
        // Coordinates need only be finite; negative or off-screen points are accepted here.
        if (args.size() != 2 || !ParseNumber(args[0], m_cmd.x0) || !ParseNumber(args[1], m_cmd.y0))
            return Needs("X Y in screen pixels");
        return Done(kind);
    }

    ScriptParser::Result Drag(const std::vector<std::string_view>& args) {
        // The four coordinates are as free as in Point; just the duration has a range. "drag 0 0
        // 100 50 0.5" goes from (0, 0) to (100, 50) in half a second.
        if (args.size() != 5 || !ParseNumber(args[0], m_cmd.x0) || !ParseNumber(args[1], m_cmd.y0) ||
            !ParseNumber(args[2], m_cmd.x1) || !ParseNumber(args[3], m_cmd.y1) ||
            !ParseNumber(args[4], m_cmd.seconds) || !InRange(m_cmd.seconds))
            return Needs("X0 Y0 X1 Y1 in screen pixels and the seconds it lasts (0 to 10000000)");
        return Done(ScriptCommandKind::Drag);
    }

    ScriptParser::Result Choice(const std::vector<std::string_view>& args, std::string_view a,
                                ScriptCommandKind ka, std::string_view b, ScriptCommandKind kb) {
        // The word must match exactly, including its case.
        if (args.size() == 1 && args[0] == a) return Done(ka);
        if (args.size() == 1 && args[0] == b) return Done(kb);
        return Needs(std::string(a) + " or " + std::string(b));
    }

    // The sign is required, so that the shift is not mistaken for setting the time.
    ScriptParser::Result Clock(const std::vector<std::string_view>& args) {
        // InRange would refuse negative shifts, so the size is checked instead, up to 1e10 seconds
        // either way. "clock -3600" stores -3600, while "clock 3600" is refused for lack of a
        // sign.
        if (args.size() != 1 || args[0].empty() || (args[0].front() != '+' && args[0].front() != '-') ||
            !ParseNumber(args[0], m_cmd.seconds) || std::abs(m_cmd.seconds) > kMaxSeconds * 1000.0)
            return Needs("a signed number of seconds, +S or -S");
        return Done(ScriptCommandKind::Clock);
    }

    ScriptParser::Result Ad(const std::vector<std::string_view>& args) {
        // An unknown word after "ready" falls through to the shared usage message at the end.
        if (args.size() == 2 && args[0] == "ready") {
            if (args[1] == "on") return Done(ScriptCommandKind::AdReadyOn);
            if (args[1] == "off") return Done(ScriptCommandKind::AdReadyOff);
        }
        if (args.size() == 1 && args[0] == "complete") return Done(ScriptCommandKind::AdComplete);
        if (args.size() == 1 && args[0] == "fail") return Done(ScriptCommandKind::AdFail);
        return Needs("ready on, ready off, complete or fail");
    }

    ScriptParser::Result Cheat(const std::vector<std::string_view>& args) {
        // Any finite balance passes, fractions and negatives included. A bad number falls through
        // the later cases to the usage message.
        if (args.size() == 2 && (args[0] == "gold" || args[0] == "diamond") &&
            ParseNumber(args[1], m_cmd.amount))
            return Done(args[0] == "gold" ? ScriptCommandKind::CheatGold : ScriptCommandKind::CheatDiamond);
        // Parsed as a whole number first, so "world 1.5" is refused. Ids up to 1000000 fit a
        // double exactly.
        int64_t world = 0;
        if (args.size() == 2 && args[0] == "world" && ParseCount(args[1], world) && world >= 1 &&
            world <= 1000000) {
            m_cmd.amount = static_cast<double>(world);
            return Done(ScriptCommandKind::CheatWorld);
        }
        int64_t step = 0;
        // ParseCount has already refused negatives, so only the upper end needs a test.
        if (args.size() == 2 && args[0] == "guide" && ParseCount(args[1], step) && step <= 3) {
            m_cmd.amount = static_cast<double>(step);
            return Done(ScriptCommandKind::CheatGuide);
        }
        // The name is a single word; a second one makes three arguments and is refused.
        if (args.size() == 2 && args[0] == "window") {
            m_cmd.text = std::string(args[1]);
            return Done(ScriptCommandKind::CheatWindow);
        }
        return Needs("gold N, diamond N, world N, guide 0-3 or window NAME");
    }

    // until S POINTER OP JSON: the value is the rest of the line, so it may hold spaces.
    ScriptParser::Result Until() {
        // Operators are compared as whole words, so "<=" is not mistaken for "<" and the order of
        // the table does not matter. They must stand between spaces: "/a<3" is read as one
        // pointer.
        static constexpr std::array<std::pair<std::string_view, DumpCompare>, 6> kOps = {{
            {"==", DumpCompare::Equal},
            {"!=", DumpCompare::NotEqual},
            {"<", DumpCompare::Less},
            {"<=", DumpCompare::LessEqual},
            {">", DumpCompare::Greater},
            {">=", DumpCompare::GreaterEqual},
        }};
        const char* usage =
            "S POINTER OP JSON: at most S seconds (0 to 10000000), a dump field as a JSON pointer, one "
            "of == != < <= > >= and a JSON value";
        // Works on a copy, so that Needs can still quote everything that was given.
        std::string_view rest = m_rest;
        const std::string_view seconds = TakeWord(rest);
        const std::string_view pointer = TakeWord(rest);
        const std::string_view op = TakeWord(rest);
        // An empty `rest` covers both a missing operator and a missing value, as TakeWord takes
        // the words in order.
        if (!ParseNumber(seconds, m_cmd.seconds) || !InRange(m_cmd.seconds) || pointer.empty() ||
            rest.empty())
            return Needs(usage);
        const auto found =
            std::find_if(kOps.begin(), kOps.end(), [&](const auto& o) { return o.first == op; });
        if (found == kOps.end()) return Needs(usage);
        m_cmd.compare = found->second;
        // The pointer is built only to check its syntax and then dropped. The library throws on a
        // bad one, such as "car/trucks" without the leading slash, and the catch turns that into
        // an ordinary script error.
        try {
            (void)nlohmann::json::json_pointer(std::string(pointer));
        } catch (const nlohmann::json::exception&) {
            return Fail("until: " + Quoted(pointer) + " is not a JSON pointer (like /car/trucks/0/load)");
        }
        // The last argument turns exceptions off, so bad JSON comes back as a discarded value,
        // tested next.
        const nlohmann::json value = nlohmann::json::parse(rest, nullptr, false);
        if (value.is_discarded()) return Fail("until: " + Quoted(rest) + " is not a JSON value");
        // Ordering is defined here for numbers alone: `< 3` passes, `< "3"` is refused, and `==
        // "3"` is fine.
        if (m_cmd.compare != DumpCompare::Equal && m_cmd.compare != DumpCompare::NotEqual &&
            !value.is_number())
            return Fail("until: " + std::string(op) + " compares numbers, not " + Quoted(rest));
        m_cmd.pointer = std::string(pointer);
        // The command keeps the JSON as text; the value parsed above serves just for checking.
        m_cmd.value = std::string(rest);
        return Done(ScriptCommandKind::Until);
    }

    std::string_view m_word;
    // Everything after the first word, already trimmed; it also supplies the "not '...'" part of
    // error messages.
    std::string_view m_rest;
    ScriptCommand m_cmd;
};

}  // namespace

ScriptParser::Result ScriptParser::ParseLine(std::string_view line, int lineNumber) {
    // The cut is made before any parsing, so a '#' starts a comment even inside a path or a quoted
    // JSON string.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::string_view rest = Trim(line);
    // Neither a command nor an error: callers must tell a blank line from a faulty one by the
    // empty error.
    if (rest.empty()) return {};
    const std::string_view word = TakeWord(rest);
    // The temporary parser and its views end with this statement; the result holds its own strings
    // and may outlive `line`.
    return LineParser(word, rest, lineNumber).Parse();
}

}  // namespace fry
