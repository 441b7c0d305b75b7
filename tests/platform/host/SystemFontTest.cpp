// Tests of the system font lookup through fontconfig opened at run time: the game's family is found where
// it is installed, a family the system lacks gives no file rather than a stand-in.
#include "platform/host/SystemFont.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/LogCapture.h"

namespace fry {
namespace {

TEST(SystemFontTest, AnInstalledFamilyNamesItsFileAndAMissingOneNone) {
    LogCapture cap;
    const std::string found = SystemFontPath("WenQuanYi Micro Hei", "zh-cn");
    if (found.empty()) GTEST_SKIP() << "the game's font (fonts-wqy-microhei) is not installed here";
    EXPECT_TRUE(std::filesystem::is_regular_file(found)) << found;
    EXPECT_NE(found.find("wqy-microhei"), std::string::npos) << found;
    // fontconfig always matches something; a file of another family would lack the game's letters.
    EXPECT_EQ(SystemFontPath("Fryline No Such Family", "zh-cn"), "");
    EXPECT_EQ(SystemFontPath("", "zh-cn"), "");
    EXPECT_EQ(cap.Count(LogLevel::Warning) + cap.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace fry
