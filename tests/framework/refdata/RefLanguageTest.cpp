// Tests of the text table lookups, the current language and its change message, and slot filling.
#include "framework/refdata/RefLanguage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/MsgRecorder.h"
#include "framework/core/ISingleton.h"
#include "framework/core/Send.h"
#include "framework/refdata/D2TableMgr.h"
#include "platform/core/LogCapture.h"

namespace fry {
namespace {

// The text table and the current language are static, so every test starts from an empty table in
// English and leaves the same behind. Tests that need texts load them themselves and then choose a
// language.
class RefLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        RefLanguage::cacheMap.Clear();
        LogCapture quiet;
        RefLanguage::SetCurLang(SystemLanguage::English);
    }
    void TearDown() override {
        RefLanguage::cacheMap.Clear();
        {
            LogCapture quiet;
            RefLanguage::SetCurLang(SystemLanguage::English);
        }
        // Setting the language sends a message, so the singletons go only after the last switch.
        ISingleton::DestroyAllForTests();
    }
    // Loads three rows: a plain text, one with written line breaks and one with an empty Chinese
    // column. The doubled backslash in the source puts a backslash and an "n" into the table, not
    // a real line break. Loading also changes the current language, so callers set the one they
    // need afterwards.
    static void LoadTexts() {
        D2TableMgr::LoadByTable<std::string, RefLanguage>(
            RefLanguage::cacheMap,
            D2TableMgr::LoadTableByText(
                "language", "texts\nKey\tCN\nStart\t开始\nTwo lines\\nhere\t两行\\n文字\nNoChinese\t\n", 2,
                3));
    }
};

TEST_F(RefLanguageTest, AnUnknownKeyGivesTheKeyItselfAndIsLogged) {
    LogCapture cap;
    EXPECT_EQ(RefLanguage::GetValue("Gold Rush"), "Gold Rush");
    EXPECT_TRUE(cap.Contains(LogLevel::Info, "error RefLanguage key:Gold Rush"));
    EXPECT_EQ(RefLanguage::GetValue(""), "");
    // One line for two lookups: the unknown key was logged, and the empty key was passed back
    // quietly.
    EXPECT_EQ(cap.Lines().size(), 1u);
}

TEST_F(RefLanguageTest, TheChineseColumnIsShownForChineseAndChineseSimplifiedOnly) {
    {
        LogCapture quiet;
        LoadTexts();
    }
    struct Case {
        SystemLanguage language;
        std::string start;
    };
    // Traditional Chinese is not served by the CN column. Like every other language in this list
    // it shows the key, which doubles as the English text.
    for (const Case& c : std::vector<Case>{{SystemLanguage::Chinese, "开始"},
                                           {SystemLanguage::ChineseSimplified, "开始"},
                                           {SystemLanguage::ChineseTraditional, "Start"},
                                           {SystemLanguage::English, "Start"},
                                           {SystemLanguage::Japanese, "Start"}}) {
        LogCapture quiet;
        RefLanguage::SetCurLang(c.language);
        EXPECT_EQ(RefLanguage::GetValue("Start"), c.start) << EnumName(c.language);
    }
}

TEST_F(RefLanguageTest, WrittenLineBreaksBecomeLineBreaksAndAnEmptyTextGivesTheKeyQuietly) {
    LogCapture quiet;
    LoadTexts();
    RefLanguage::SetCurLang(SystemLanguage::ChineseSimplified);
    // The key is looked up in its written form, with backslash and "n"; only the text that comes
    // back has real line breaks.
    EXPECT_EQ(RefLanguage::GetValue("Two lines\\nhere"), "两行\n文字");
    // A fresh capture starts empty, so the count below covers this one lookup and not the load
    // before it.
    LogCapture cap;
    EXPECT_EQ(RefLanguage::GetValue("NoChinese"), "NoChinese");
    EXPECT_EQ(cap.Lines().size(), 0u);
    RefLanguage::SetCurLang(SystemLanguage::English);
    // In English the key itself is the text, and it goes through the same line break conversion.
    EXPECT_EQ(RefLanguage::GetValue("Two lines\\nhere"), "Two lines\nhere");
}

TEST_F(RefLanguageTest, SettingTheLanguageLogsItsNameAndSendsLangChange) {
    // The recorder is made after SetUp has set English, so that earlier change is not counted.
    test::MsgRecorder counter{SendType::LangChange};
    LogCapture cap;
    RefLanguage::SetCurLang(SystemLanguage::Chinese);
    EXPECT_EQ(RefLanguage::CurLang(), SystemLanguage::Chinese);
    EXPECT_TRUE(cap.Contains(LogLevel::Info, "Set Language :Chinese"));
    EXPECT_EQ(counter.Count(SendType::LangChange), 1);
}

TEST_F(RefLanguageTest, EveryLoadedTextRowSwitchesToTheDeviceLanguage) {
    test::MsgRecorder counter{SendType::LangChange};
    LogCapture cap;
    LoadTexts();
    // Three rows give three messages, one for each record read and not one for each table.
    // Listeners therefore run again for every row of a text table.
    EXPECT_EQ(counter.Count(SendType::LangChange), 3);
    EXPECT_EQ(RefLanguage::CurLang(), DeviceLanguage());
    EXPECT_TRUE(cap.Contains(LogLevel::Info, "Set Language :" + EnumName(DeviceLanguage())));
}

TEST_F(RefLanguageTest, GetValueParamFillsTheNumberedSlots) {
    LogCapture quiet;
    D2TableMgr::LoadByTable<std::string, RefLanguage>(
        RefLanguage::cacheMap,
        D2TableMgr::LoadTableByText("language", "texts\nKey\tCN\nEarn {0} in {1}s\t{1}秒赚{0}\n", 2, 3));
    RefLanguage::SetCurLang(SystemLanguage::Chinese);
    // Slots go by number, not by place: the Chinese text names {1} first, so 30 comes before "5K".
    EXPECT_EQ(RefLanguage::GetValueParam("Earn {0} in {1}s", "5K", 30), "30秒赚5K");
    RefLanguage::SetCurLang(SystemLanguage::English);
    // The float has to print as 0.1. Widened to double without rounding, it would show digits such
    // as 0.10000000149.
    EXPECT_EQ(RefLanguage::GetValueParam("Earn {0} in {1}s", 2.5, 0.1f), "Earn 2.5 in 0.1s");
    // An unknown key is its own text, slots included.
    EXPECT_EQ(RefLanguage::GetValueParam("{0}/{1}", 3, 10), "3/10");
}

TEST(SlotFormatTest, SlotsBracesAndFaultyTexts) {
    struct Case {
        std::string format;
        std::string result;
        bool warned;
    };
    const std::vector<std::string> values = {"a", "b"};
    // Doubled braces stand for one brace, and a format after a colon, as in {0:N0}, is accepted
    // but has no effect on these text values. With two values, {2} has nothing to show. Such a
    // text, or one with a lone brace, comes back unchanged with one warning instead of being
    // partly filled.
    for (const Case& c : std::vector<Case>{{"{1}{0}{1}", "bab", false},
                                           {"{{0}} is {0}", "{0} is a", false},
                                           {"{0:N0} left", "a left", false},
                                           {"{2} missing", "{2} missing", true},
                                           {"open { brace", "open { brace", true},
                                           {"close } brace", "close } brace", true}}) {
        LogCapture cap;
        EXPECT_EQ(FormatSlots(c.format, values), c.result) << c.format;
        EXPECT_EQ(cap.Count(LogLevel::Warning), c.warned ? 1 : 0) << c.format;
    }
}

TEST(SystemLanguageTest, LocalesMapToLanguageCodes) {
    struct Case {
        const char* language;
        const char* country;
        SystemLanguage expected;
    };
    // Case does not matter, so "PT" with "br" is found. For "zh" the country picks the variant,
    // and without a country it stays plain Chinese. Unknown or null languages give Unknown.
    for (const Case& c : std::vector<Case>{{"zh", "CN", SystemLanguage::ChineseSimplified},
                                           {"zh", "TW", SystemLanguage::ChineseTraditional},
                                           {"zh", nullptr, SystemLanguage::Chinese},
                                           {"en", "US", SystemLanguage::English},
                                           {"nb", "NO", SystemLanguage::Norwegian},
                                           {"PT", "br", SystemLanguage::Portuguese},
                                           {"xx", nullptr, SystemLanguage::Unknown},
                                           {nullptr, nullptr, SystemLanguage::Unknown}}) {
        EXPECT_EQ(LanguageFromLocale(c.language, c.country), c.expected)
            << (c.language ? c.language : "null");
    }
    // The numeric values are pinned too, so inserting or reordering members of the enum fails
    // here.
    EXPECT_EQ(static_cast<int>(SystemLanguage::Chinese), 6);
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
}

}  // namespace
}  // namespace fry
