// Tests of the automation script parser: every command word, comments, blank lines and bad lines.
#include <gtest/gtest.h>

#include "app/automation/ScriptParser.h"

namespace fry {
namespace {

using K = ScriptCommandKind;

// Parses a line that must be accepted and returns its command. The checks are EXPECTs, so a
// refused line marks the test as failed but does not stop it, and the caller still gets a command
// to compare.
ScriptCommand Good(const std::string& line) {
    // The line number 7 is handed in so that EveryCommandWordWithItsArguments can check that it
    // comes back in the command.
    const ScriptParser::Result r = ScriptParser::ParseLine(line, 7);
    EXPECT_TRUE(r.Ok()) << line << ": " << r.error;
    EXPECT_TRUE(r.command.has_value()) << line;
    // A refused or blank line holds no command, so a default one stands in. Reading the empty
    // optional directly would be undefined behaviour or an exception, and would hide the message
    // printed above.
    return r.command.value_or(ScriptCommand{});
}

// A blank line is a third outcome beside a command and an error: Ok() is true, yet there is no
// command. A caller therefore has to test both before it uses the result.
TEST(AutomationParserTest, BlankAndCommentLinesGiveNothing) {
    // The lone "\r" is what is left of an empty line when a file with Windows line endings is
    // split at "\n".
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "#", "\r"}) {
        const ScriptParser::Result r = ScriptParser::ParseLine(line, 1);
        EXPECT_TRUE(r.Ok()) << line;
        EXPECT_FALSE(r.command.has_value()) << line;
    }
}

// The kind may depend on more than the first word: "focus" and "ad" choose theirs by the words
// that follow, and each cheat has its own. The sign of "clock" does not matter here, since +600
// and -60 are both K::Clock. The word "inspect" gives K::Report.
TEST(AutomationParserTest, EveryCommandWordWithItsArguments) {
    struct Case {
        std::string line;
        K kind;
    };
    const Case cases[] = {
        {"run 2.5", K::Run},
        {"frames 10", K::Frames},
        {"tap UIRoot/NormalPanel/close", K::Tap},
        {"press 10 20", K::Press},
        {"move 10 20", K::Move},
        {"release 10 20", K::Release},
        {"drag 1 2 3 4 0.5", K::Drag},
        {"focus lost", K::FocusLost},
        {"focus gained", K::FocusGained},
        {"quit", K::Quit},
        {"clock +600", K::Clock},
        {"clock -60", K::Clock},
        {"ad ready on", K::AdReadyOn},
        {"ad ready off", K::AdReadyOff},
        {"ad complete", K::AdComplete},
        {"ad fail", K::AdFail},
        {"dump", K::Dump},
        {"inspect World_1(Clone)/Factory", K::Report},
        {"screenshot out.png", K::Screenshot},
        {"cheat gold 1000", K::CheatGold},
        {"cheat diamond 5", K::CheatDiamond},
        {"cheat world 2", K::CheatWorld},
        {"cheat guide 3", K::CheatGuide},
        {"cheat window ExtraDiamondWindow", K::CheatWindow},
        {"until 60 /gold > 240", K::Until},
    };
    for (const Case& c : cases) {
        const ScriptCommand cmd = Good(c.line);
        EXPECT_EQ(cmd.kind, c.kind) << c.line;
        // The number passed to ParseLine must travel with the command, whatever its kind.
        EXPECT_EQ(cmd.line, 7) << c.line;
    }
}

// Checks which field each argument lands in. Durations and clock shifts share "seconds", a frame
// count has its own whole-number field, and the number given to a cheat goes into "amount".
TEST(AutomationParserTest, ArgumentsAreReadAsWritten) {
    EXPECT_DOUBLE_EQ(Good("run 2.5").seconds, 2.5);
    EXPECT_EQ(Good("frames 600").frames, 600);
    // The plus sign is demanded by the syntax but does not show in the value: "+600" is read as
    // 600.0, while "-0.5" stays negative.
    EXPECT_DOUBLE_EQ(Good("clock +600").seconds, 600.0);
    EXPECT_DOUBLE_EQ(Good("clock -0.5").seconds, -0.5);
    // Exponents are read too, so 1e6 is one million. Gold and diamond take any sign, as the -3
    // below shows, whereas world and guide have a lower limit that BadLinesSayWhy covers.
    EXPECT_DOUBLE_EQ(Good("cheat gold 1e6").amount, 1e6);
    EXPECT_DOUBLE_EQ(Good("cheat diamond -3").amount, -3.0);

    // All five numbers differ, so two swapped fields would show up. The first pair is the start,
    // the second the end, and the last number is how long the drag takes. Fractions and negative
    // coordinates are allowed.
    const ScriptCommand drag = Good("drag 10 20.5 -30 40 1.25");
    EXPECT_DOUBLE_EQ(drag.x0, 10.0);
    EXPECT_DOUBLE_EQ(drag.y0, 20.5);
    EXPECT_DOUBLE_EQ(drag.x1, -30.0);
    EXPECT_DOUBLE_EQ(drag.y1, 40.0);
    EXPECT_DOUBLE_EQ(drag.seconds, 1.25);

    // A tab before the word, several spaces between the arguments and a space at the end must all
    // be skipped. A command with a single point uses x0 and y0.
    const ScriptCommand press = Good("\tpress   270  480 ");
    EXPECT_DOUBLE_EQ(press.x0, 270.0);
    EXPECT_DOUBLE_EQ(press.y0, 480.0);

    EXPECT_DOUBLE_EQ(Good("cheat world 2").amount, 2.0);
    EXPECT_DOUBLE_EQ(Good("cheat guide 1").amount, 1.0);
    // The window's name is kept as text, not as an amount.
    EXPECT_EQ(Good("cheat window ExtraDiamondWindow").text, "ExtraDiamondWindow");
}

// The line is split into limit, pointer and operator, and what remains is the value. The value is
// kept as the JSON text that was written: "1e1" is not turned into 10, and "leaving" keeps its
// quotes.
TEST(AutomationParserTest, UntilTakesItsLimitAFieldAComparisonAndTheRestOfTheLineAsTheValue) {
    struct Case {
        std::string line;
        double seconds;
        std::string pointer;
        DumpCompare compare;
        std::string value;
    };
    // The object case has spaces inside its value and a comment after it: the inner spaces stay,
    // while the comment and the blanks before it go. A limit of 0 is allowed.
    const Case cases[] = {
        {"until 60 /gold > 240", 60.0, "/gold", DumpCompare::Greater, "240"},
        {"until 6.5 /car/trucks/0/trip == \"leaving\"", 6.5, "/car/trucks/0/trip", DumpCompare::Equal,
         "\"leaving\""},
        {"until 0 /goods/carried != {\"count\": 0, \"value\": 0}  # spaces in the value", 0.0,
         "/goods/carried", DumpCompare::NotEqual, "{\"count\": 0, \"value\": 0}"},
        {"until 1 /factory/belt/raw >= 30", 1.0, "/factory/belt/raw", DumpCompare::GreaterEqual, "30"},
        {"until 1 /pieces < 1", 1.0, "/pieces", DumpCompare::Less, "1"},
        {"until 1 /pieces <= 1e1", 1.0, "/pieces", DumpCompare::LessEqual, "1e1"},
        {"until 1 /goods/values/40 == 2", 1.0, "/goods/values/40", DumpCompare::Equal, "2"},
    };
    for (const Case& c : cases) {
        const ScriptCommand cmd = Good(c.line);
        EXPECT_EQ(cmd.kind, K::Until) << c.line;
        EXPECT_DOUBLE_EQ(cmd.seconds, c.seconds) << c.line;
        EXPECT_EQ(cmd.pointer, c.pointer) << c.line;
        EXPECT_EQ(cmd.compare, c.compare) << c.line;
        // Compared as text, so even a reformatted value with the same meaning would fail here.
        EXPECT_EQ(cmd.value, c.value) << c.line;
    }
}

// A path or file name runs to the end of the line and may hold spaces, so it needs no quotes. Only
// the blanks around it and a comment after it are removed.
TEST(AutomationParserTest, PathsAreTheRestOfTheLineAndCommentsEndIt) {
    EXPECT_EQ(Good("inspect Main Camera").text, "Main Camera");
    EXPECT_EQ(Good("tap   World_1(Clone)/Factory/Lock_UI/Root  # the lock").text,
              "World_1(Clone)/Factory/Lock_UI/Root");
    // The space inside the name stays, but the "\r" of a Windows line ending must go, or it would
    // become part of the file name.
    EXPECT_EQ(Good("screenshot /tmp/a b.png\r").text, "/tmp/a b.png");
    // "dump" refuses any argument, so the comment has to be cut off before the arguments are
    // checked.
    EXPECT_EQ(Good("dump # and a comment").kind, K::Dump);
}

// Every refused line gives no command and a message that states what the word needs. If something
// was written after the word, the message quotes it; "run" and "inspect   " have nothing to quote,
// so their messages stop earlier.
TEST(AutomationParserTest, BadLinesSayWhy) {
    struct Case {
        std::string line;
        std::string error;
    };
    // Many cases sit just past a limit: 1e8 is over 10000000 seconds, guide 4 is over 3, and world
    // 0 is under 1. Command words are case-sensitive, so "Dump" is unknown. For "until", a line of
    // the wrong shape gets the general message, while a bad pointer, a bad JSON value or an
    // ordering of something other than numbers each has its own.
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"Dump", "unknown command 'Dump'"},
        {"run", "run needs one number of seconds from 0 to 10000000"},
        {"run -1", "run needs one number of seconds from 0 to 10000000, not '-1'"},
        {"run 1,5", "run needs one number of seconds from 0 to 10000000, not '1,5'"},
        {"run nan", "run needs one number of seconds from 0 to 10000000, not 'nan'"},
        {"run 1e8", "run needs one number of seconds from 0 to 10000000, not '1e8'"},
        {"run 1 2", "run needs one number of seconds from 0 to 10000000, not '1 2'"},
        {"frames 1.5", "frames needs one whole number of frames, 0 or more, not '1.5'"},
        {"frames -2", "frames needs one whole number of frames, 0 or more, not '-2'"},
        {"tap", "tap needs an object path"},
        {"inspect   ", "inspect needs an object path"},
        {"screenshot", "screenshot needs a file name"},
        {"press 10", "press needs X Y in screen pixels, not '10'"},
        {"move a b", "move needs X Y in screen pixels, not 'a b'"},
        {"release 1 2 3", "release needs X Y in screen pixels, not '1 2 3'"},
        {"drag 1 2 3 4",
         "drag needs X0 Y0 X1 Y1 in screen pixels and the seconds it lasts (0 to 10000000), not "
         "'1 2 3 4'"},
        {"drag 1 2 3 4 -1",
         "drag needs X0 Y0 X1 Y1 in screen pixels and the seconds it lasts (0 to 10000000), "
         "not '1 2 3 4 -1'"},
        {"focus", "focus needs lost or gained"},
        {"focus away", "focus needs lost or gained, not 'away'"},
        {"quit now", "quit takes no argument, not 'now'"},
        {"dump all", "dump takes no argument, not 'all'"},
        {"clock 600", "clock needs a signed number of seconds, +S or -S, not '600'"},
        {"clock +", "clock needs a signed number of seconds, +S or -S, not '+'"},
        {"clock +1e20", "clock needs a signed number of seconds, +S or -S, not '+1e20'"},
        {"ad ready", "ad needs ready on, ready off, complete or fail, not 'ready'"},
        {"ad ready yes", "ad needs ready on, ready off, complete or fail, not 'ready yes'"},
        {"ad", "ad needs ready on, ready off, complete or fail"},
        {"cheat gems 5", "cheat needs gold N, diamond N, world N, guide 0-3 or window NAME, not 'gems 5'"},
        {"cheat gold", "cheat needs gold N, diamond N, world N, guide 0-3 or window NAME, not 'gold'"},
        {"cheat gold lots",
         "cheat needs gold N, diamond N, world N, guide 0-3 or window NAME, not 'gold lots'"},
        {"cheat world 0", "cheat needs gold N, diamond N, world N, guide 0-3 or window NAME, not 'world 0'"},
        {"cheat world 1.5",
         "cheat needs gold N, diamond N, world N, guide 0-3 or window NAME, not 'world 1.5'"},
        {"cheat world", "cheat needs gold N, diamond N, world N, guide 0-3 or window NAME, not 'world'"},
        {"cheat guide 4", "cheat needs gold N, diamond N, world N, guide 0-3 or window NAME, not 'guide 4'"},
        {"cheat guide -1",
         "cheat needs gold N, diamond N, world N, guide 0-3 or window NAME, not 'guide -1'"},
        {"cheat window", "cheat needs gold N, diamond N, world N, guide 0-3 or window NAME, not 'window'"},
        {"until",
         "until needs S POINTER OP JSON: at most S seconds (0 to 10000000), a dump field as a JSON "
         "pointer, one of == != < <= > >= and a JSON value"},
        {"until 60 /gold >",
         "until needs S POINTER OP JSON: at most S seconds (0 to 10000000), a dump field "
         "as a JSON pointer, one of == != < <= > >= and a JSON value, not '60 /gold >'"},
        {"until -1 /gold > 3",
         "until needs S POINTER OP JSON: at most S seconds (0 to 10000000), a dump "
         "field as a JSON pointer, one of == != < <= > >= and a JSON value, not "
         "'-1 /gold > 3'"},
        {"until 60 /gold => 3",
         "until needs S POINTER OP JSON: at most S seconds (0 to 10000000), a dump "
         "field as a JSON pointer, one of == != < <= > >= and a JSON value, not "
         "'60 /gold => 3'"},
        {"until 60 gold > 3", "until: 'gold' is not a JSON pointer (like /car/trucks/0/load)"},
        {"until 60 /gold == dock", "until: 'dock' is not a JSON value"},
        {"until 60 /gold == {\"a\": ", "until: '{\"a\":' is not a JSON value"},
        {"until 60 /car/trucks/0/trip > \"dock\"", "until: > compares numbers, not '\"dock\"'"},
    };
    for (const Case& c : cases) {
        const ScriptParser::Result r = ScriptParser::ParseLine(c.line, 3);
        EXPECT_FALSE(r.Ok()) << c.line;
        EXPECT_FALSE(r.command.has_value()) << c.line;
        // The whole message is compared, so a change of wording in the parser has to be made in
        // this table as well.
        EXPECT_EQ(r.error, c.error) << c.line;
    }
}

}  // namespace
}  // namespace fry
