// The program's command-line options.
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace fry {

namespace {

// The last second of the year 9999: far enough for any test, near enough that milliseconds never overflow.
constexpr int64_t kLastClockSecond = 253402300799;

// The whole string must be a number: "12x" stops at the x and fails, as do a leading space, a plus
// sign and a value beyond 64 bits. A failed parse may still have written out ("12x" leaves 12), so
// callers must go by the result.
bool ParseInt(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Covers the full unsigned range, whose upper half ParseInt would refuse.
bool ParseU64(const std::string& s, uint64_t& out) {
    if (s.empty() || s[0] == '-') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);  // "." whatever the locale
    // from_chars also accepts "inf" and "nan". A NaN has to be stopped here, because it would pass
    // range checks such as those of --dt, where each comparison with it is false.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Splits at the first lower-case x, so "540x960x2" fails on "960x2" and "540x" on its empty second
// half. The range is checked in 64 bits before narrowing, and w and h are written only on success.
bool ParseSize(const std::string& s, int& w, int& h) {
    const size_t x = s.find('x');
    if (x == std::string::npos) return false;
    int64_t a = 0, b = 0;
    if (!ParseInt(s.substr(0, x), a) || !ParseInt(s.substr(x + 1), b)) return false;
    if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

// The defaults quoted here are typed by hand and must be kept in step with the field initialisers
// of CommandLine.
std::string CommandLine::HelpText() {
    return "Usage: fryline [options]\n"
           "\n"
           "Fryline, an idle chicken-snack factory. Without options it opens the game window.\n"
           "\n"
           "Options:\n"
           "  --help              show this text and exit\n"
           "  --headless          run without a window, with a fixed time step\n"
           "  --frames N          run N frames, then exit (in a window: N drawn frames)\n"
           "  --dt SECONDS        with --headless: the time step (default 0.016667)\n"
           "  --size WxH          screen size in pixels (default 540x960)\n"
           "  --save PATH         the save database (default $XDG_DATA_HOME/fryline/prefs.db)\n"
           "  --seed N            seed of the game's random numbers\n"
           "  --assets DIR        the asset folder (default: the one installed with the game)\n"
           "  --screenshot FILE   write the last frame as a PNG before exiting\n"
           "  --demo              show the engine's demo scene instead of the game\n"
           "  --script FILE       run the automation script FILE ('-' reads standard input); implies\n"
           "                      --headless\n"
           "  --ads KIND          the advertisement network: simulated (default), instant or none\n"
           "  --clock UTC_SECONDS the wall clock at start, in seconds since 1970 (UTC)\n"
           "  --dev               allow the script's cheat commands\n"
           "  --msaa N            edge smoothing: 1 (none), 2 or 4 samples a pixel (default 4)\n"
           "\n"
           "Exit status: 0 done, 1 could not start or write a picture, 2 bad usage or a bad script line.\n";
}

// Reads the arguments once from left to right and stops at the first error, discarding what was
// gathered. args must hold the options alone, since a program name at the front would count as an
// unknown option. A repeated option overwrites its earlier value, and --help does not end the
// parse, so a bad option after it still fails.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. The value is taken whatever it looks like: "--save --demo" sets the save path to
        // "--demo". The reference a still names the option after i has moved.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--demo") {
            cl.demo = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // Zero is a valid count; negative numbers are refused because -1 in this field means
            // the option was not given.
            if (!ParseInt(v, cl.frames) || cl.frames < 0) {
                error = "option --frames needs a whole number of frames, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--dt") {
            if (!value(v)) return std::nullopt;
            // The step may be exactly 1 but not 0.
            if (!ParseFloat(v, cl.dt) || cl.dt <= 0.f || cl.dt > 1.f) {
                error = "option --dt needs a time step in seconds between 0 and 1, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, cl.width, cl.height)) {
                error = "option --size needs WIDTHxHEIGHT in pixels (16 to 16384), not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--save") {
            if (!value(cl.savePath)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            uint64_t s = 0;
            if (!ParseU64(v, s)) {
                error = "option --seed needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
            // Stored as an optional, so a seed of 0 still differs from no seed.
            cl.seed = s;
        } else if (a == "--assets") {
            if (!value(cl.assetRoot)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(cl.script)) return std::nullopt;
            // An empty script name means "no script" to the check below and to App::Run, so
            // accepting one would silently ignore the option.
            if (cl.script.empty()) {
                error = "option --script needs a file name or '-'";
                return std::nullopt;
            }
            cl.headless = true;
        } else if (a == "--msaa") {
            if (!value(v)) return std::nullopt;
            int64_t samples = 0;
            // Compared as 64-bit before the cast, so a huge number cannot wrap into an allowed
            // one.
            if (!ParseInt(v, samples) || (samples != 1 && samples != 2 && samples != 4)) {
                error = "option --msaa needs 1, 2 or 4 samples, not '" + v + "'";
                return std::nullopt;
            }
            cl.msaa = static_cast<int>(samples);
        } else if (a == "--ads") {
            if (!value(v)) return std::nullopt;
            const auto kind = ParseAdProvider(v);
            if (!kind) {
                error = "option --ads needs simulated, instant or none, not '" + v + "'";
                return std::nullopt;
            }
            cl.ads = *kind;
        } else if (a == "--clock") {
            if (!value(v)) return std::nullopt;
            int64_t seconds = 0;
            if (!ParseInt(v, seconds) || seconds < 0 || seconds > kLastClockSecond) {
                error = "option --clock needs whole UTC seconds since 1970, not '" + v + "'";
                return std::nullopt;
            }
            cl.clock = seconds;
        } else if (a == "--dev") {
            cl.dev = true;
        } else {
            // Plain words without dashes end up here too, as does the form "--frames=10", because
            // names are compared whole.
            error = "unknown option: " + a;
            return std::nullopt;
        }
    }
    // Checked after the loop so the order of the two options does not matter; --frames 0 counts as
    // given. The case of --headless with neither of them is left to App::Run.
    if (!cl.script.empty() && cl.frames >= 0) {
        error = "options --script and --frames cannot be used together";
        return std::nullopt;
    }
    return cl;
}

}  // namespace fry
