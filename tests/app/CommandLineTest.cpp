// Tests of the command line: every option, its checks and the messages that name a bad one.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace fry {
namespace {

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
    EXPECT_EQ(cl->frames, -1);
    EXPECT_EQ(cl->width, 540);
    EXPECT_EQ(cl->height, 960);
    EXPECT_FLOAT_EQ(cl->dt, 1.f / 60.f);
    EXPECT_FALSE(cl->seed.has_value());
}

TEST(CommandLineTest, ReadsEveryOption) {
    auto cl = Parse({"--headless", "--frames", "600", "--dt", "0.05", "--size", "1080x2340", "--save",
                     "/tmp/x.db", "--seed", "42", "--assets", "/a", "--screenshot", "s.png", "--demo"});
    ASSERT_TRUE(cl);
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 600);
    EXPECT_FLOAT_EQ(cl->dt, 0.05f);
    EXPECT_EQ(cl->width, 1080);
    EXPECT_EQ(cl->height, 2340);
    EXPECT_EQ(cl->savePath, "/tmp/x.db");
    EXPECT_EQ(cl->seed, 42u);
    EXPECT_EQ(cl->assetRoot, "/a");
    EXPECT_EQ(cl->screenshot, "s.png");
    EXPECT_TRUE(cl->demo);
}

TEST(CommandLineTest, BadOptionsNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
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
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, &error)) << c.args[0];
        EXPECT_EQ(error, c.expected);
    }
}

TEST(CommandLineTest, HelpListsEveryOption) {
    const std::string help = CommandLine::HelpText();
    for (const char* opt : {"--help", "--headless", "--frames", "--dt", "--size", "--save", "--seed",
                            "--assets", "--screenshot", "--demo"})
        EXPECT_NE(help.find(opt), std::string::npos) << opt;
}

}  // namespace
}  // namespace fry
