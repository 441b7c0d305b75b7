// Tests of the GL window: an offscreen ES context of the asked size, and a clear failure without video.
#include "platform/render/SdlGlWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/LogCapture.h"

namespace fry::test {
namespace {

// Opens real windows through SDL and checks their state, their drawable size and the lines they
// log. A machine that cannot open an offscreen GL window skips the checks that need one, so a skip
// there is not a failure. The driver test changes an environment variable shared by the whole
// process and has to put it back.
TEST(SdlGlWindowTest, OffscreenWindowHasAnEsContextOfTheAskedSize) {
    SdlGlWindow window;
    LogCapture cap;
    if (!window.CreateOffscreen(200, 120)) GTEST_SKIP() << "no offscreen GL window here";
    EXPECT_TRUE(window.IsOpen());
    EXPECT_TRUE(window.IsOffscreen());
    EXPECT_EQ(window.DrawableSize(), glm::ivec2(200, 120));
    EXPECT_NE(window.GlVersion().find("OpenGL ES 3"), std::string::npos) << window.GlVersion();
    EXPECT_TRUE(cap.ContainsSubstring("Window 200x120 (offscreen), OpenGL ES 3"));
    window.Swap();
    window.Destroy();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(window.DrawableSize(), glm::ivec2(0, 0));
    window.Destroy();  // twice is harmless
}

TEST(SdlGlWindowTest, UnusableSizeFallsBackToPortrait) {
    SdlGlWindow window;
    LogCapture cap;
    const bool open = window.CreateOffscreen(0, -5);
    // The warning is checked before the skip, because it is logged even where no window can be
    // opened.
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "Window size 0x-5 is not usable; opening at 540x960"));
    if (!open) GTEST_SKIP() << "no offscreen GL window here";
    EXPECT_EQ(window.DrawableSize(), glm::ivec2(540, 960));
}

TEST(SdlGlWindowTest, MissingVideoDriverIsReportedNotFatal) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    SdlGlWindow window;
    LogCapture cap;
    const bool open = window.Create(100, 100, true);
    // Restored before any check or skip can leave the test, so later tests see the original driver
    // setting.
    if (before)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    if (open) GTEST_SKIP() << "SDL video was already running in this process";
    EXPECT_TRUE(cap.ContainsSubstring("SDL video could not start: "));
    EXPECT_FALSE(window.IsOpen());
    window.Swap();  // nothing to show, nothing breaks
    EXPECT_FALSE(window.SetSwapInterval(0));
}

}  // namespace
}  // namespace fry::test
