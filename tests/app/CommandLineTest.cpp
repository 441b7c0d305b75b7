// Tests of the command line: every option, its checks and the messages that name a bad one.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace fry {
namespace {

// Checks the command-line parser without starting the game. The helper calls the parser and passes
// on its error text only when the caller asks for it, so tests of good input can leave it out. The
// tests cover the defaults, one long line of options, the script and advertisement choices, the
// exact text of each complaint and the help. A refused line gives an empty result together with a
// message, and the tests of bad input check both.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string e;
    auto cl = CommandLine::Parse(args, e);
    if (error) *error = e;
    return cl;
}

TEST(CommandLineTest, DefaultsWithoutOptions) {
    auto cl = Parse({});
    ASSERT_TRUE(cl);
    EXPECT_FALSE(cl->headless);
    // -1 means that no number of frames was given. It cannot be mistaken for a request, since
    // negative numbers are refused as values of --frames.
    EXPECT_EQ(cl->frames, -1);
    EXPECT_EQ(cl->width, 540);
    EXPECT_EQ(cl->height, 960);
    EXPECT_FLOAT_EQ(cl->dt, 1.f / 60.f);
    // Seed and clock are optional values, so "not given" stays distinct from every number, 0
    // included.
    EXPECT_FALSE(cl->seed.has_value());
    EXPECT_TRUE(cl->script.empty());
    EXPECT_EQ(cl->ads, AdProvider::Simulated);
    EXPECT_FALSE(cl->clock.has_value());
    EXPECT_FALSE(cl->dev);
    EXPECT_EQ(cl->msaa, 4);
}

TEST(CommandLineTest, ReadsEveryOption) {
    // Where the defaults test names a default, the value here differs from it, so an option that
    // is read and then ignored fails. --script is missing because it cannot be combined with
    // --frames.
    auto cl = Parse({"--headless", "--frames",     "600",       "--dt",   "0.05",  "--size",
                     "1080x2340",  "--save",       "/tmp/x.db", "--seed", "42",    "--assets",
                     "/a",         "--screenshot", "s.png",     "--demo", "--ads", "instant",
                     "--clock",    "1800000000",   "--dev",     "--msaa", "2"});
    ASSERT_TRUE(cl);
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 600);
    EXPECT_FLOAT_EQ(cl->dt, 0.05f);
    // "1080x2340" is split at the x, with the width first.
    EXPECT_EQ(cl->width, 1080);
    EXPECT_EQ(cl->height, 2340);
    EXPECT_EQ(cl->savePath, "/tmp/x.db");
    EXPECT_EQ(cl->seed, 42u);
    EXPECT_EQ(cl->assetRoot, "/a");
    EXPECT_EQ(cl->screenshot, "s.png");
    EXPECT_TRUE(cl->demo);
    EXPECT_EQ(cl->ads, AdProvider::Instant);
    EXPECT_EQ(cl->clock, 1800000000);
    EXPECT_TRUE(cl->dev);
    EXPECT_EQ(cl->msaa, 2);
}

TEST(CommandLineTest, ScriptImpliesHeadlessAndTakesStandardInput) {
    // A lone "-" begins like an option but has to be accepted as a value, since it stands for
    // standard input.
    for (const char* file : {"play.fry", "-"}) {
        auto cl = Parse({"--script", file});
        ASSERT_TRUE(cl) << file;
        EXPECT_EQ(cl->script, file);
        // No --headless is given here; the script alone switches it on, and it does not need a
        // number of frames.
        EXPECT_TRUE(cl->headless);
        EXPECT_EQ(cl->frames, -1);
    }
    for (const char* kind : {"simulated", "instant", "none"}) {
        auto cl = Parse({"--ads", kind});
        ASSERT_TRUE(cl) << kind;
        // The enum's names are the very words used on the command line, so renaming one would
        // change what players have to type.
        EXPECT_EQ(EnumName(cl->ads), kind);
    }
}

TEST(CommandLineTest, BadOptionsNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // The messages are compared whole, so any change of wording has to be made here too. A number
    // must use up its entire text, which is why "0,5" and "1.5" fail. "0x960" is read as a width
    // of 0, below the 16 allowed, not as a hexadecimal number. 253402300800 is the first second of
    // the year 10000, just past the last clock accepted. The "--dev --headles" case shows that a
    // good option in front does not hide a bad one behind it.
    const Case cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"--frames"}, "option --frames needs a value"},
        {{"--frames", "ten"}, "option --frames needs a whole number of frames, not 'ten'"},
        {{"--frames", "-3"}, "option --frames needs a whole number of frames, not '-3'"},
        {{"--dt", "0"}, "option --dt needs a time step in seconds between 0 and 1, not '0'"},
        {{"--dt", "nan"}, "option --dt needs a time step in seconds between 0 and 1, not 'nan'"},
        {{"--dt", "0,5"}, "option --dt needs a time step in seconds between 0 and 1, not '0,5'"},
        {{"--size", "540"}, "option --size needs WIDTHxHEIGHT in pixels (16 to 16384), not '540'"},
        {{"--size", "0x960"}, "option --size needs WIDTHxHEIGHT in pixels (16 to 16384), not '0x960'"},
        {{"--seed", "-1"}, "option --seed needs a whole number, not '-1'"},
        {{"--script"}, "option --script needs a value"},
        {{"--script", ""}, "option --script needs a file name or '-'"},
        {{"--script", "a.fry", "--frames", "10"}, "options --script and --frames cannot be used together"},
        {{"--ads", "real"}, "option --ads needs simulated, instant or none, not 'real'"},
        {{"--ads", "Instant"}, "option --ads needs simulated, instant or none, not 'Instant'"},
        {{"--clock", "-5"}, "option --clock needs whole UTC seconds since 1970, not '-5'"},
        {{"--clock", "1.5"}, "option --clock needs whole UTC seconds since 1970, not '1.5'"},
        {{"--clock", "253402300800"},
         "option --clock needs whole UTC seconds since 1970, not '253402300800'"},
        {{"--dev", "--headles"}, "unknown option: --headles"},
        {{"--msaa", "3"}, "option --msaa needs 1, 2 or 4 samples, not '3'"},
        {{"--msaa", "0"}, "option --msaa needs 1, 2 or 4 samples, not '0'"},
        {{"--msaa"}, "option --msaa needs a value"},
    };
    for (const Case& c : cases) {
        // A new string for each case keeps one case's message from passing for the next one's.
        std::string error;
        EXPECT_FALSE(Parse(c.args, &error)) << c.args[0];
        EXPECT_EQ(error, c.expected);
    }
}

TEST(CommandLineTest, HelpListsEveryOption) {
    const std::string help = CommandLine::HelpText();
    // This list is kept by hand, so a new option is checked in the help only once it is added
    // here. The search is for plain text and says nothing about the order or the descriptions.
    for (const char* opt :
         {"--help", "--headless", "--frames", "--dt", "--size", "--save", "--seed", "--assets",
          "--screenshot", "--demo", "--script", "--ads", "--clock", "--dev", "--msaa"})
        EXPECT_NE(help.find(opt), std::string::npos) << opt;
}

}  // namespace
}  // namespace fry
