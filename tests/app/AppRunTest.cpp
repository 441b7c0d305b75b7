// Whole-program runs of the fryline binary: exit codes, the first start-up, the demo picture.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/assets/PngIo.h"

namespace fry {
namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// Runs the game binary with the given arguments (and environment settings, "NAME=value ..."); the GL
// driver's own leftovers are not leaks of ours.
RunResult RunFryline(const std::string& args, const std::string& environment = "") {
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + environment + " " + std::string(FRYLINE_BINARY) +
                            " " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        r.output.append(buf.data(), n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("fryline_app_" + std::to_string(getpid()) + "_" + name))
        .string();
}

TEST(AppRunTest, HeadlessRunOfSixHundredFramesExitsCleanly) {
    const std::string save = TempPath("run.db");
    const RunResult r = RunFryline("--headless --frames 600 --save " + save);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(" TandoFrameWork Version:0.2.1"), std::string::npos) << r.output;
    std::filesystem::remove(save);
    std::filesystem::remove(save + "-wal");
    std::filesystem::remove(save + "-shm");
}

TEST(AppRunTest, BadUsageExitsWithTwoAndNamesTheProblem) {
    RunResult r = RunFryline("--no-such-option");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("unknown option: --no-such-option"), std::string::npos) << r.output;
    r = RunFryline("--headless");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--headless needs --frames N"), std::string::npos) << r.output;
}

TEST(AppRunTest, HelpListsTheOptions) {
    const RunResult r = RunFryline("--help");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("--screenshot FILE"), std::string::npos);
}

TEST(AppRunTest, DemoPictureShowsItsButtonsAndSky) {
    const std::string png = TempPath("demo.png");
    const RunResult r = RunFryline("--headless --frames 30 --demo --save :memory: --screenshot " + png);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto image = LoadPng(png);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);
    // The green "Upgrade" button sits at the bottom left (rows run from the top in a picture).
    const uint8_t* button = image->Pixel(60, 960 - 50);
    EXPECT_LT(button[0], 120);
    EXPECT_GT(button[1], 150);
    EXPECT_LT(button[2], 130);
    // Not a blank frame: the top bar is dark, the ground below it is light.
    const uint8_t* bar = image->Pixel(10, 10);
    const uint8_t* ground = image->Pixel(20, 780);
    EXPECT_LT(bar[0] + bar[1] + bar[2], 300);
    EXPECT_GT(ground[1], 150);
    std::filesystem::remove(png);
}

// The loader names every library it maps when LD_DEBUG asks it to, SDL and all it brings included.
bool Maps(const RunResult& r, const std::string& soname) {
    return r.output.find("file=" + soname) != std::string::npos;
}

// fontconfig is asked only when the game's font is not at its Debian path.
TEST(AppRunTest, OnlyRunsThatDrawMapSdlAndNoneMapsFontconfig) {
    const bool fontAtItsPath = std::filesystem::exists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    const std::string script = TempPath("maps.fry");
    const std::string png = TempPath("maps.png");
    std::ofstream(script) << "run 1\ndump\n";
    struct Case {
        std::string args;
        bool mapsSdl;
    };
    for (const Case& c : std::vector<Case>{
             {"--help", false},
             {"--headless --frames 60 --save :memory:", false},
             {"--script " + script + " --save :memory:", false},
             {"--headless --frames 1 --save :memory: --screenshot " + png, true},
         }) {
        const RunResult r = RunFryline(c.args, "LD_DEBUG=files");
        EXPECT_EQ(r.exitCode, 0) << c.args << "\n" << r.output.substr(0, 2000);
        EXPECT_EQ(Maps(r, "libSDL2-2.0.so.0"), c.mapsSdl) << c.args;
        if (fontAtItsPath) {
            EXPECT_FALSE(Maps(r, "libfontconfig.so.1")) << c.args;
        }
    }
    std::filesystem::remove(script);
    std::filesystem::remove(png);
}

TEST(AppRunTest, WithoutSdlPicturesAndTheWindowFailClearlyAndHeadlessPlayGoesOn) {
    const std::string noSdl = "FRYLINE_SDL_LIBRARY=libfryline-no-such-sdl.so.0 SDL_VIDEODRIVER=offscreen";
    const std::string loadFailure = "SDL could not be loaded (libfryline-no-such-sdl.so.0";
    const std::string script = TempPath("nosdl.fry");
    const std::string png = TempPath("nosdl.png");
    std::ofstream(script) << "run 1\nscreenshot " << png << "\n";
    struct Case {
        std::string args;
        int exitCode;
        std::string says;  // "" : SDL is never asked for, so nothing is said about it
    };
    for (const Case& c : std::vector<Case>{
             {"--headless --frames 30 --save :memory:", 0, ""},
             {"--headless --frames 5 --save :memory: --screenshot " + png, 1, "SDL video could not start: "},
             {"--frames 1 --save :memory:", 1, "SDL video could not start: "},
             {"--script " + script + " --save :memory:", 1, "screenshot: no offscreen GL context"},
         }) {
        const RunResult r = RunFryline(c.args, noSdl);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.output;
        if (c.says.empty()) {
            EXPECT_EQ(r.output.find("SDL"), std::string::npos) << c.args << "\n" << r.output;
        } else {
            EXPECT_NE(r.output.find(loadFailure), std::string::npos) << c.args << "\n" << r.output;
            EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
        }
        EXPECT_FALSE(std::filesystem::exists(png)) << c.args;
    }
    std::filesystem::remove(script);
}

// A windowed run leaves its window and GL driver to the process's exit: the game has still quit and saved
// by then, and the picture asked for is written whole. The next start finds the time the first one quit.
TEST(AppRunTest, AWindowedRunSavesAndDrawsBeforeItsWindowIsLeftToTheExit) {
    const std::string save = TempPath("window.db");
    const std::string png = TempPath("window.png");
    const std::string env = "SDL_VIDEODRIVER=offscreen";
    const RunResult windowed =
        RunFryline("--frames 20 --ads none --clock 1000000 --save " + save + " --screenshot " + png, env);
    if (windowed.exitCode == 1 && windowed.output.find("could not") != std::string::npos)
        GTEST_SKIP() << "no offscreen GL window here: " << windowed.output;
    ASSERT_EQ(windowed.exitCode, 0) << windowed.output;
    EXPECT_NE(windowed.output.find("First frame shown"), std::string::npos) << windowed.output;
    auto image = LoadPng(png);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);
    bool varied = false;  // a frame of the game, not one cleared colour
    for (int y = 0; y < image->height && !varied; y += 16)
        for (int x = 0; x < image->width && !varied; x += 16)
            varied = std::memcmp(image->Pixel(x, y), image->Pixel(0, 0), 3) != 0;
    EXPECT_TRUE(varied);

    // Three minutes later by the game's clock (below the cap on time away): counted from the windowed quit.
    const RunResult next = RunFryline("--headless --frames 1 --ads none --clock 1000180 --save " + save);
    ASSERT_EQ(next.exitCode, 0) << next.output;
    const size_t at = next.output.find("OffTime :");
    ASSERT_NE(at, std::string::npos) << next.output;
    const long away = std::stol(next.output.substr(at + 9));
    EXPECT_GE(away, 170) << next.output;
    EXPECT_LE(away, 180) << next.output;
    for (const std::string& file : {save, save + "-wal", save + "-shm", png})
        std::filesystem::remove(file);
}

// The game keeps its navigation mesh in the cache folder: the second start reads it (the file is left as it
// is and nothing is logged about it), and a damaged file is logged, built again and written whole.
TEST(AppRunTest, TheNavigationMeshIsKeptBetweenStartsAndMendedWhenDamaged) {
    namespace fs = std::filesystem;
    const std::string cache = TempPath("cache");
    fs::remove_all(cache);
    const std::string env = "FRYLINE_CACHE_DIR=" + cache;
    const std::string args = "--headless --save :memory: --ads none --frames 30";
    auto tiles = [&] {
        std::vector<fs::path> found;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(fs::path(cache) / "navmesh", ec))
            found.push_back(e.path());
        return found;
    };
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };

    const RunResult first = RunFryline(args, env);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<fs::path> kept = tiles();
    ASSERT_EQ(kept.size(), 1u) << first.output;
    const std::string tile = bytes(kept[0]);
    const auto written = fs::last_write_time(kept[0]);

    const RunResult second = RunFryline(args, env);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("Navigation store"), std::string::npos) << second.output;
    EXPECT_EQ(tiles(), kept);
    EXPECT_EQ(fs::last_write_time(kept[0]), written);

    fs::resize_file(kept[0], tile.size() / 2);
    const RunResult damaged = RunFryline(args, env);
    ASSERT_EQ(damaged.exitCode, 0) << damaged.output;
    EXPECT_NE(
        damaged.output.find("Navigation store: " + kept[0].string() + " is cut short or has the wrong sizes"),
        std::string::npos)
        << damaged.output;
    EXPECT_EQ(bytes(kept[0]), tile);
    fs::remove_all(cache);
}

}  // namespace
}  // namespace fry
