// Tests of SDL opened at its first use: nothing opened before it is asked for, a full table from the real
// library, and a missing or foreign library logged once and handed out as none.
#include "platform/host/SdlLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/LogCapture.h"

namespace fry {
namespace {

TEST(SdlLibraryTest, TheRealLibraryOpensOnFirstUseWithEveryFunction) {
    SdlLibrary library(SdlLibrary::kSoname);
    EXPECT_FALSE(library.Tried()) << "making the loader opens nothing";
    LogCapture cap;
    const SdlApi* sdl = library.Api();
    ASSERT_NE(sdl, nullptr) << library.Failure();
    EXPECT_TRUE(library.Tried());
    EXPECT_TRUE(library.IsOpen());
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
#define FRY_SDL_PRESENT(name) EXPECT_NE(sdl->name, nullptr) << "SDL_" #name;
    FRY_SDL_FUNCTIONS(FRY_SDL_PRESENT)
#undef FRY_SDL_PRESENT
    EXPECT_EQ(library.Api(), sdl) << "opened once, the same table after";
    // The table's functions are SDL's own: a call that needs no subsystem answers.
    EXPECT_NE(sdl->GetError(), nullptr);
}

TEST(SdlLibraryTest, AMissingOrForeignLibraryIsLoggedOnceAndGivesNoTable) {
    struct Case {
        std::string soname;
        std::string reason;  // a part of the logged line that says what is wrong
    };
    for (const Case& c : std::vector<Case>{
             {"libfryline-no-such-sdl.so.0", "libfryline-no-such-sdl.so.0: cannot open shared object file"},
             {"/nonexistent/libSDL2-2.0.so.0", "/nonexistent/libSDL2-2.0.so.0"},
             // A real library that is not SDL: every function is missing, the first named.
             {"libm.so.6", "libm.so.6 lacks SDL_InitSubSystem, SDL_QuitSubSystem"},
         }) {
        SdlLibrary library(c.soname);
        LogCapture cap;
        EXPECT_EQ(library.Api(), nullptr) << c.soname;
        EXPECT_TRUE(library.Tried());
        EXPECT_FALSE(library.IsOpen());
        EXPECT_NE(library.Failure().find(c.reason), std::string::npos) << library.Failure();
        ASSERT_EQ(cap.Count(LogLevel::Error), 1) << c.soname;
        EXPECT_NE(cap.Lines()[0].text.find("SDL could not be loaded (" + c.reason), std::string::npos)
            << cap.Lines()[0].text;
        EXPECT_NE(cap.Lines()[0].text.find("no window, pictures or sound"), std::string::npos);
        EXPECT_EQ(library.Api(), nullptr);
        EXPECT_EQ(cap.Count(LogLevel::Error), 1) << "asked again, it is not tried or logged again";
    }
}

}  // namespace
}  // namespace fry
