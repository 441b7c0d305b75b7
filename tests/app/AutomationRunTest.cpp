// Scripted runs of the fryline binary: taps, inspect, pictures, advertisements, cheats and bad lines.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets/PngIo.h"

namespace fry {
namespace {

// Plays small scripts through the real game binary in a child process and judges it by its exit
// code, its standard output and its standard error. RunScript writes the script to a temporary
// file, runs the binary through a shell and hands back all three results; Line then reads one
// output line as JSON. Most tests check the exit code and the number of lines before they look
// into a report, so a failed run shows its error text first. The full-disk and missing-script
// tests build their own shell commands, because they need a setup that RunScript does not offer.
struct ScriptRun {
    int exitCode = -1;
    std::vector<std::string> out;  // standard output, a line each
    std::string err;
};

// The process id keeps test processes that run at the same time apart. Within one process the same
// name gives the same path again, so the files have to be removed or overwritten between runs.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("fryline_auto_" + std::to_string(getpid()) + "_" + name))
        .string();
}

// Plays `script` (written to a file, or fed on standard input) on a fresh in-memory save.
ScriptRun RunScript(const std::string& script, const std::string& options = "--ads none",
                    bool throughStdin = false) {
    // Both file names are the same on each call, so two calls must not overlap within one process.
    const std::string scriptFile = TempPath("script.fry");
    const std::string errFile = TempPath("stderr.txt");
    // The stream is a temporary that closes at the end of this statement, so the script is
    // completely on disk before the game starts to read it.
    std::ofstream(scriptFile) << script;
    // Standard output comes back through the pipe while standard error goes to a file, which lets
    // tests tell reports from logs. The caller's options replace the default "--ads none" rather
    // than add to it. With throughStdin the game is given "-" as the script and the shell feeds it
    // the file.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(FRYLINE_BINARY) +
                            " --save :memory: " + options + " --script " +
                            (throughStdin ? "- <" + scriptFile : scriptFile) + " 2>" + errFile;
    ScriptRun r;
    FILE* pipe = popen(cmd.c_str(), "r");
    // If the shell cannot be started the exit code stays -1, a value that none of the tests
    // expects.
    if (!pipe) return r;
    std::string out;
    std::array<char, 4096> buf;
    size_t n;
    // The pipe is drained to its end before pclose waits for the child; a child blocked on a full
    // pipe would never finish.
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        out.append(buf.data(), n);
    const int status = pclose(pipe);
    // A run ended by a signal has no exit code of its own and is reported as -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    // getline drops the newline and yields nothing for empty output, so the size of `out` is the
    // number of lines printed.
    for (std::string line; std::getline(lines, line);)
        r.out.push_back(line);
    std::ifstream errIn(errFile);
    std::stringstream ss;
    ss << errIn.rdbuf();
    r.err = ss.str();
    std::filesystem::remove(scriptFile);
    std::filesystem::remove(errFile);
    return r;
}

// An index past the end gives a JSON null, and a line that is not JSON gives a discarded value
// instead of an exception. Neither fails a test by itself, so callers check the number of lines or
// is_discarded() where it matters.
nlohmann::json Line(const ScriptRun& r, size_t index) {
    if (index >= r.out.size()) return nullptr;
    return nlohmann::json::parse(r.out[index], nullptr, false);
}

TEST(AutomationRunTest, TapPressesAButtonThroughThePointerAndTheObjectReportShowsTheResult) {
    // The demo scene's Upgrade button raises the gold label by 125 and the bar by 0.05 per click.
    const ScriptRun r = RunScript(
        "frames 2\n"
        "inspect Demo/UIRoot/TopBar/Gold\n"
        "tap Demo/UIRoot/Upgrade\n"
        "tap Demo/UIRoot/Upgrade\n"
        "inspect Demo/UIRoot/TopBar/Gold\n"
        "inspect Demo/UIRoot/Progress/Fill\n"
        "inspect Demo/Cutter\n"
        "inspect Demo/No/Such\n",
        "--demo");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Five inspect commands make five lines; "frames" and "tap" print nothing, so the indexes
    // below follow the order of the inspects alone.
    ASSERT_EQ(r.out.size(), 5u) << r.err;
    const nlohmann::json before = Line(r, 0), gold = Line(r, 1), fill = Line(r, 2), cutter = Line(r, 3),
                         missing = Line(r, 4);
    EXPECT_EQ(before["path"], "Demo/UIRoot/TopBar/Gold");
    EXPECT_EQ(before["found"], true);
    EXPECT_NE(before["text"], "1500");
    // Two clicks of 125 end at 1500, so the label stood at 1250 before them. The first report is
    // compared only for being different.
    EXPECT_EQ(gold["text"], "1500");
    // Only the type and the length of the colour are checked, not its value.
    EXPECT_TRUE(gold["color"].is_string() && gold["color"].get<std::string>().size() == 9) << gold;
    // Two steps of 0.05 bring the bar from 0.5 to 0.6. The tolerance is needed because 0.05 has no
    // exact binary form.
    EXPECT_NEAR(fill["fill"].get<double>(), 0.6, 1e-6) << fill;
    // A scene object without a rectangle is placed by the camera's projection of its position.
    ASSERT_TRUE(cutter["screen"].is_array()) << cutter;
    EXPECT_GT(cutter["screen"][0].get<double>(), 0.0);
    EXPECT_LT(cutter["screen"][0].get<double>(), 540.0);
    EXPECT_EQ(cutter["position"].size(), 3u);
    // The whole object is compared, so a report on a missing object may hold nothing beyond these
    // two fields.
    EXPECT_EQ(missing, nlohmann::json({{"path", "Demo/No/Such"}, {"found", false}}));
}

TEST(AutomationRunTest, BytesThatAreNotUtf8NeverBreakTheOutput) {
    // The bytes come from the script: a stray continuation byte, a cut-off sequence, an overlong slash.
    struct Case {
        std::string script;
        int exitCode;
        std::string path;  // what the report says was asked for
    };
    // Each bad part comes back as U+FFFD, the bytes EF BF BD: one for the stray 0x80, one for the
    // cut-off E8 AF, and two for C0 AF, since neither byte can begin or continue a valid character
    // there. The literals are split before "bad" because b, a and d are hexadecimal digits and
    // would be read as part of the escape. The last two cases use the bytes in commands that fail,
    // so the run ends with 2.
    const Case cases[] = {
        {"frames 1\ninspect Demo/\x80"
         "bad\n",
         0,
         "Demo/\xEF\xBF\xBD"
         "bad"},
        {"frames 1\ninspect Demo/\xE8\xAF\n", 0, "Demo/\xEF\xBF\xBD"},
        {"frames 1\ninspect Demo/UIRoot/TopBar/Gold\xC0\xAF\n", 0,
         "Demo/UIRoot/TopBar/Gold\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"frames 1\ntap Demo/\x80\n", 2, ""},
        {"frames 1\nuntil 1 /world == \"\x80\"\n", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const ScriptRun r = RunScript(c.script, "--demo");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        // An empty path marks a script that stops with an error, which leaves no report to read.
        if (c.path.empty()) continue;
        ASSERT_EQ(r.out.size(), 1u) << r.err;
        const nlohmann::json report = Line(r, 0);
        // This is the heart of the test: raw invalid bytes in the output would make the line
        // unparsable.
        ASSERT_FALSE(report.is_discarded()) << r.out[0];
        EXPECT_EQ(report["path"], c.path);
        EXPECT_EQ(report["found"], false);
    }
}

// With no room to write (the file-size limit at 0) the game plays on, from memory, and the banner tells the
// player once that progress is not being saved; on a working save it never shows.
TEST(AutomationRunTest, AFullDiskIsToldOnScreenOnceAndTheGamePlaysOn) {
    const std::string banner = "inspect UIRoot/SystemPanel/SaveNotice/Banner\n";
    // The first look comes after one second and the second after seven more, with play going on in
    // between, so one script covers both the banner's appearance and its end.
    const std::string script =
        "run 1\n" + banner + "tap Pool/World_1(Clone)/Factory/Lock_UI/Root\nrun 7\n" + banner;
    struct Case {
        const char* name;
        const char* limit;  // the shell's file-size limit for the game
        bool told;
    };
    for (const Case c : {Case{"full disk", "0", true}, Case{"room to spare", "unlimited", false}}) {
        SCOPED_TRACE(c.name);
        // The limit is part of the name, so the two cases use different folders, "full-0" and
        // "full-unlimited". Clearing the folder first makes sure that no earlier save is found in
        // it.
        const std::string dir = TempPath(std::string("full-") + c.limit);
        std::filesystem::remove_all(dir);
        const std::string scriptFile = TempPath("full.fry");
        std::ofstream(scriptFile) << script;
        // The limit is set in the shell that popen starts, so the game inherits it and the test
        // process does not. It applies to regular files, not to pipes or /dev/null, so the reports
        // still arrive with a limit of 0. Sending standard error to a file here would put it under
        // the limit too.
        const std::string cmd = "ulimit -f " + std::string(c.limit) + "; ASAN_OPTIONS=detect_leaks=0 " +
                                FRYLINE_BINARY + " --headless --ads none --save " + dir +
                                "/prefs.db --script " + scriptFile + " 2>/dev/null";
        FILE* pipe = popen(cmd.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        std::array<char, 4096> buf;
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
            out.append(buf.data(), n);
        const int status = pclose(pipe);
        // The files are removed before the checks below, because a failing ASSERT leaves the test
        // at once.
        std::filesystem::remove(scriptFile);
        std::filesystem::remove_all(dir);
        // Writing past the limit raises SIGXFSZ, which by default kills the process. That appears
        // here as a signal, or as a nonzero exit code in the next check if the shell stayed behind
        // to wait for the game.
        ASSERT_TRUE(WIFEXITED(status)) << "the game died of a signal (" << status << ")";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::istringstream lines(out);
        std::vector<nlohmann::json> reports;
        for (std::string line; std::getline(lines, line);)
            reports.push_back(nlohmann::json::parse(line, nullptr, false));
        ASSERT_EQ(reports.size(), 2u) << out;
        // The banner is expected only with the limit of 0; the second case shows that it is not
        // simply on at every start.
        EXPECT_EQ(reports[0]["visible"], c.told) << "at the first frames";
        EXPECT_EQ(reports[1]["visible"], false) << "it goes after a few seconds and does not come back";
    }
}

TEST(AutomationRunTest, BadLinesStopTheRunWithTheirLineNumberAndReason) {
    struct Case {
        std::string script;
        std::string options;
        std::string message;
    };
    const Case cases[] = {
        {"frames 1\n\n# comment\njump\ndump\n", "--ads none", "script line 4: unknown command 'jump'"},
        {"frames 1\nrun -1\ndump\n", "--ads none",
         "script line 2: run needs one number of seconds from 0 to 10000000, not '-1'"},
        {"frames 1\ntap Nowhere/at/all\ndump\n", "--ads none",
         "script line 2: tap: no object at 'Nowhere/at/all'"},
        // The camera cannot see itself.
        {"frames 1\ntap Main Camera\ndump\n", "--ads none",
         "script line 2: tap: 'Main Camera' is not on screen"},
        {"cheat gold 5\ndump\n", "--ads none", "script line 1: cheat: only with --dev"},
        {"ad ready on\ndump\n", "--ads none",
         "script line 1: ad: the advertisement network is not the simulated one (run with --ads simulated)"},
        {"frames 1\nad complete\ndump\n", "--ads simulated",
         "script line 2: ad complete: no advertisement is showing"},
        {"frames 1\nad fail\ndump\n", "--ads simulated",
         "script line 2: ad fail: no advertisement is showing"},
        {"frames 1\nuntil 1 /gold > 1000\ndump\n", "--ads none",
         "script line 2: until: after 1 s /gold is 240.0, not > 1000"},
        {"frames 1\nuntil 0.5 /no/such == \"dock\"\ndump\n", "--ads none",
         "script line 2: until: after 0.5 s /no/such is missing, not == \"dock\""},
        {"cheat world 2\ndump\n", "--ads none --dev",
         "script line 1: cheat world: the worlds are not loaded yet (the game starts on the first frame)"},
        {"frames 1\ncheat world 9\ndump\n", "--ads none --dev",
         "script line 2: cheat world: world 9 is not in the world table"},
        {"frames 1\ncheat world 1\ndump\n", "--ads none --dev",
         "script line 2: cheat world: world 1 is the one being played"},
        // A world on offer is bought only once the gold reaches its price.
        {"frames 1\ncheat gold 9999999.5\ncheat world 2\ndump\n", "--ads none --dev",
         "script line 3: cheat world: world 2 costs 10000000 gold to open, and there is 9999999.5"},
        {"frames 1\ncheat world 2\ndump\n", "--ads none", "script line 2: cheat: only with --dev"},
    };
    for (const Case& c : cases) {
        const ScriptRun r = RunScript(c.script, c.options);
        // Both a malformed line and a condition not met in time end with 2, so only the message
        // tells the cases apart.
        EXPECT_EQ(r.exitCode, 2) << c.script;
        // Standard output stays empty even on failure, which keeps it usable for programs that
        // read the reports.
        EXPECT_TRUE(r.out.empty()) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << "\n" << r.err;
    }
}

TEST(AutomationRunTest, QuitStopsReadingAndOnlyDumpsReachStandardOutput) {
    // "jump" is not a command and would end the run with 2 if it were read, so the exit code of 0
    // proves that reading stopped at "quit". This is also the run that takes its script from
    // standard input.
    const ScriptRun r = RunScript("frames 1\ndump\nquit\njump\n", "--ads none", /*throughStdin=*/true);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.out.size(), 1u);
    EXPECT_EQ(Line(r, 0)["state"], "Battle");
    // The logs went to standard error.
    EXPECT_NE(r.err.find(" TandoFrameWork Version:0.2.1"), std::string::npos);
}

TEST(AutomationRunTest, SimulatedAdvertisementsAreSteeredFromTheScript) {
    // No "frames" line stands between a switch and the dump after it, so each change has to show
    // at once. The simulated network starts out not ready.
    const ScriptRun r =
        RunScript("frames 1\ndump\nad ready on\ndump\nad ready off\ndump\n", "--ads simulated");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.out.size(), 3u);
    EXPECT_EQ(Line(r, 0)["ads"]["ready"], false);
    EXPECT_EQ(Line(r, 1)["ads"]["ready"], true);
    EXPECT_EQ(Line(r, 2)["ads"]["ready"], false);
}

TEST(AutomationRunTest, CheatsSetTheBalancesWithDev) {
    // The cheats replace the balance rather than add to it. 99.5 has an exact binary form, so
    // plain equality works on the gold.
    const ScriptRun r = RunScript("frames 1\ncheat gold 99.5\ncheat diamond 3\ndump\n", "--ads none --dev");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.out.size(), 1u);
    EXPECT_EQ(Line(r, 0)["gold"], 99.5);
    EXPECT_EQ(Line(r, 0)["diamond"], 3);
}

TEST(AutomationRunTest, UntilPlaysUpToTheAskedValueWhichTheDumpsOfPiecesAndTrucksShow) {
    // Each "until" has a limit in seconds and ends the run with 2 when it is passed, so an exit
    // code of 0 already shows that every condition came true. The last limit of 4 leaves a second
    // to spare over the 3 seconds that the truck drives out.
    const ScriptRun r = RunScript(
        "frames 1\n"
        "until 0 /frame == 1\n"  // holds already: no frame is played
        "dump\n"
        "tap Pool/World_1(Clone)/Factory/Lock_UI/Root\n"
        "until 60 /goods/line/count == 1\n"
        "dump\n"
        "until 90 /car/trucks/0/trip == \"leaving\"\n"
        "dump\n"
        "until 4 /car/trucks/0/trip == \"returning\"\n"
        "dump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.out.size(), 4u) << r.err;
    const nlohmann::json start = Line(r, 0), piece = Line(r, 1), leaving = Line(r, 2), back = Line(r, 3);
    EXPECT_EQ(start["frame"], 1);
    const nlohmann::json empty = {{"count", 0}, {"value", 0.0}};
    // The whole object is compared, so a place that is added to or dropped from the report fails
    // here and has to be entered in this list, and in the sum further down.
    EXPECT_EQ(start["goods"], nlohmann::json({{"line", empty},
                                              {"machine", empty},
                                              {"packed", empty},
                                              {"stored", empty},
                                              {"flying", empty},
                                              {"carried", empty},
                                              {"served", empty},
                                              {"other", empty},
                                              {"values", nlohmann::json::object()},
                                              {"machined", nlohmann::json::object()}}));
    for (int truck = 0; truck < 3; ++truck)
        EXPECT_EQ(start["car"]["trucks"][truck]["trip"], "dock") << truck;
    // The first piece: on the belt, worth the start gain; the frame the condition came true.
    EXPECT_GT(piece["frame"].get<int>(), 3);
    EXPECT_EQ(piece["goods"]["line"], nlohmann::json({{"count", 1}, {"value", 20.0}}));
    // The keys are piece values written as text and the numbers are how many pieces have that
    // value: one piece worth 20.
    EXPECT_EQ(piece["goods"]["values"], nlohmann::json({{"20", 1}}));
    EXPECT_EQ(piece["pieces"], 1);
    // Full, the truck drives off with its load; on the way back it is empty; neither can be loaded.
    EXPECT_EQ(leaving["car"]["trucks"][0]["load"], 4);
    EXPECT_EQ(leaving["car"]["trucks"][0]["canSubmit"], false);
    // This fits a start balance of 240 and a load of four pieces worth 20 each: 240 + 4 * 20 =
    // 320.
    EXPECT_EQ(leaving["gold"], 320.0);
    EXPECT_EQ(back["car"]["trucks"][0]["load"], 0);
    EXPECT_EQ(back["car"]["trucks"][0]["canSubmit"], false);
    // 3 s out at 60 frames a second: the turn comes on the 180th frame.
    EXPECT_EQ(back["frame"].get<int>() - leaving["frame"].get<int>(), 180);
    // Every piece of the world is somewhere, each counted once.
    int placed = 0;
    // This adds up the counts of all eight places. The two maps, "values" and "machined", are left
    // out because they do not name places.
    for (const char* place : {"line", "machine", "packed", "stored", "flying", "carried", "served", "other"})
        placed += back["goods"][place]["count"].get<int>();
    int valued = 0;
    // Only the counts are added; the key is the value of a piece and plays no part in the sum.
    for (const auto& [value, count] : back["goods"]["values"].items())
        valued += count.get<int>();
    // The same pieces are counted by place and by value, so a piece missed or counted twice in one
    // of the two breaks the equality.
    EXPECT_EQ(placed, valued);
    EXPECT_GE(placed, back["pieces"].get<int>());
}

TEST(AutomationRunTest, CheatWorldBuysAWorldOnOfferAndTravelsThereAndBack) {
    // The gold is set to exactly the price, which shows that reaching it is enough. No frames are
    // asked for after a "cheat world", so the journey must be complete by the time the next line
    // is read.
    const ScriptRun r = RunScript(
        "frames 1\n"
        "cheat gold 10000000\n"
        "cheat world 2\n"
        "dump\n"
        "cheat world 1\n"
        "dump\n",
        "--ads none --dev");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.out.size(), 2u) << r.err;
    const nlohmann::json there = Line(r, 0), back = Line(r, 1);
    EXPECT_EQ(there["world"], 2);
    // The list counts from 0, so index 1 is the world with id 2.
    EXPECT_EQ(there["worlds"][1], nlohmann::json({{"id", 2}, {"state", "Unlock"}, {"cost", 10000000}}));
    EXPECT_EQ(there["gold"], 0.0);  // world 2's own balance
    EXPECT_EQ(back["world"], 1);
    EXPECT_EQ(back["gold"], 10000000.0);  // the price is a threshold, not paid
    // The purchase lasts: world 2 is still open after the player has gone back to world 1.
    EXPECT_EQ(back["worlds"][1]["state"], "Unlock");
}

TEST(AutomationRunTest, MissingScriptIsBadUsage) {
    // RunScript would create the script file, so the command is built by hand. Standard error is
    // joined to the pipe because the message is looked for in what the pipe returns.
    const std::string cmd =
        std::string(FRYLINE_BINARY) + " --save :memory: --script /no/such/script.fry 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 512> buf{};
    // fread keeps reading until it has 511 bytes or the output ends, so a message that arrives in
    // several parts is still read whole.
    const size_t n = fread(buf.data(), 1, buf.size() - 1, pipe);
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(std::string(buf.data(), n).find("cannot read the script /no/such/script.fry"),
              std::string::npos);
}

TEST(AutomationRunTest, ScreenshotDrawsTheCurrentStateOffscreen) {
    const std::string png = TempPath("shot.png");
    // The picture is taken between the frames and the dump, so the dump can show whether taking it
    // moved the game on.
    const ScriptRun r = RunScript("frames 5\nscreenshot " + png + "\ndump\n", "--demo");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Taking the picture runs no frame.
    EXPECT_EQ(Line(r, 0)["frame"], 5);
    auto image = LoadPng(png);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);
    // The green "Upgrade" button at the bottom left, the dark top bar (rows run from the top in a picture).
    const uint8_t* button = image->Pixel(60, 960 - 50);
    // The colours are held to wide bounds rather than exact values, so small differences in
    // drawing between GL drivers do not fail the test: here strong green with little red.
    EXPECT_GT(button[1], 150);
    EXPECT_LT(button[0], 120);
    const uint8_t* bar = image->Pixel(10, 10);
    // A sum below 300 means that the three channels average less than 100 out of 255.
    EXPECT_LT(bar[0] + bar[1] + bar[2], 300);
    std::filesystem::remove(png);
}

}  // namespace
}  // namespace fry
