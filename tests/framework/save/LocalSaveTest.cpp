// Tests of the saved-state layer: the bool convention, enum keys, JSON lists and the map wrapper.
#include "framework/save/LocalSaveLists.h"

#include <gtest/gtest.h>

#include <limits>

#include <map>
#include <string>
#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/prefs/PrefStore.h"

namespace fry {

// Exercises LocalSave by writing a value one way and reading it back another, so that the stored
// form is pinned as well as the round trip. The fixture opens a store and lends LocalSave its
// address; a test's writes land only between SetUp and TearDown, which is why the test of the
// storeless state stands outside the fixture. The enum here has a table of names so that its
// values can serve as keys. The last tests need no store: they turn the map and list wrappers into
// JSON and back.
enum class SaveTestTask { BestScore = 0, SignInDay = 1 };
// This stands outside the unnamed namespace because a specialization must be declared in a scope
// that encloses its primary template.
template <>
struct EnumTraits<SaveTestTask> {
    // Each value is paired with the text that becomes its key. The value 9 used below has no
    // entry, which shows the fallback.
    static constexpr EnumEntry<SaveTestTask> kNames[] = {{SaveTestTask::BestScore, "BestScore"},
                                                         {SaveTestTask::SignInDay, "SignInDay"}};
};

namespace {

class LocalSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a store
        // that did not open.
        ASSERT_TRUE(m_store.Open(":memory:"));
        LocalSave::SetStore(&m_store);
    }
    // GoogleTest calls TearDown before it destroys the fixture, so LocalSave lets go of m_store
    // while it is still alive.
    void TearDown() override { LocalSave::SetStore(nullptr); }
    PrefStore m_store;
};

struct BoolCase {
    const char* name;
    int stored;  // kNothing: the key is absent
    bool defaultValue;
    bool expected;
};
// Must differ from every number a case wants stored, since the test skips the write when it meets
// this one.
constexpr int kNothing = 12345;

class LocalSaveBoolTest : public LocalSaveTest, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(LocalSaveBoolTest, OnlyAStoredOneIsTrue) {
    const BoolCase& c = GetParam();
    // Writes past LocalSave on purpose: SetBool stores just 1 or 0, so 2 and -1 have to be planted
    // directly.
    if (c.stored != kNothing) m_store.SetInt("IS_GUIDE", c.stored);
    EXPECT_EQ(LocalSave::GetBool("IS_GUIDE", c.defaultValue), c.expected);
}

// In the cases with a stored number the default is the opposite of the expected answer, so a read
// that wrongly fell back to the default would fail.
INSTANTIATE_TEST_SUITE_P(Cases, LocalSaveBoolTest,
                         ::testing::Values(BoolCase{"AbsentDefaultTrue", kNothing, true, true},
                                           BoolCase{"AbsentDefaultFalse", kNothing, false, false},
                                           BoolCase{"OneDefaultFalse", 1, false, true},
                                           BoolCase{"ZeroDefaultTrue", 0, true, false},
                                           BoolCase{"TwoDefaultTrue", 2, true, false},
                                           BoolCase{"MinusOneDefaultTrue", -1, true, false}),
                         [](const ::testing::TestParamInfo<BoolCase>& c) {
                             // GoogleTest makes this part of the test's name, so it must be unique
                             // here and hold only letters, digits and underscores.
                             return std::string(c.param.name);
                         });

TEST_F(LocalSaveTest, SetBoolStoresOneOrZero) {
    LocalSave::SetBool("a", true);
    LocalSave::SetBool("b", false);
    EXPECT_EQ(LocalSave::GetInt("a", 0), 1);
    // The default 7 tells a stored 0 from an absent key.
    EXPECT_EQ(LocalSave::GetInt("b", 7), 0);
}

TEST_F(LocalSaveTest, ABoolKeyHoldingAnotherKindReadsAsTheDefault) {
    // The text "1" is not converted to the number 1. Both defaults are tried, because one alone
    // could agree with a fixed answer.
    LocalSave::SetString("IS_GUIDE", "1");
    EXPECT_TRUE(LocalSave::GetBool("IS_GUIDE", true));
    EXPECT_FALSE(LocalSave::GetBool("IS_GUIDE", false));
}

TEST_F(LocalSaveTest, AnEnumKeyIsTheValuesName) {
    // Writes by enum and reads by name, then the reverse, to show that both kinds of key reach the
    // same entry.
    LocalSave::SetInt(SaveTestTask::SignInDay, 4);
    EXPECT_EQ(LocalSave::GetInt("SignInDay", 0), 4);
    LocalSave::SetInt("BestScore", 90);
    EXPECT_EQ(LocalSave::GetInt(SaveTestTask::BestScore, 0), 90);
    // Nothing is stored for 9 yet, so the default comes back. After the write below, the value is
    // found under its decimal text.
    EXPECT_EQ(LocalSave::GetInt(static_cast<SaveTestTask>(9), -1), -1);
    LocalSave::SetInt(static_cast<SaveTestTask>(9), 3);
    EXPECT_EQ(LocalSave::GetInt("9", 0), 3);
}

TEST_F(LocalSaveTest, ScalarsReadBackAndKeysGoWithDeleteAll) {
    LocalSave::SetFloat("f", 0.1f);
    LocalSave::SetString("s", "金币");
    // Exact comparison is meant: the float must come back as the same value, not a near one.
    EXPECT_EQ(LocalSave::GetFloat("f", 0.f), 0.1f);
    EXPECT_EQ(LocalSave::GetString("s", ""), "金币");
    EXPECT_TRUE(LocalSave::HasKey("f"));
    LocalSave::SaveAll();
    LocalSave::DeleteAll();
    EXPECT_FALSE(LocalSave::HasKey("s"));
    EXPECT_EQ(LocalSave::GetString("s", "none"), "none");
}

TEST_F(LocalSaveTest, ListsAreStoredAsTargetJsonAndReadBack) {
    LocalSave::SetList<int>("ints", {3, 5, 8});
    // Reading the list's key as a string exposes the stored text, which pins the member name and
    // the absence of spaces.
    EXPECT_EQ(LocalSave::GetString("ints", ""), R"({"target":[3,5,8]})");
    EXPECT_EQ(LocalSave::GetList<int>("ints"), (std::vector<int>{3, 5, 8}));

    // The empty string must survive as an element of its own, and the last name checks text
    // outside ASCII.
    const std::vector<std::string> names{"Cut", "", "炸"};
    LocalSave::SetList("names", names);
    EXPECT_EQ(LocalSave::GetList<std::string>("names"), names);

    // Compared exactly, so the written digits must be enough to restore each float.
    const std::vector<float> floats{0.1f, -2.5f, 1e-7f};
    LocalSave::SetList("floats", floats);
    EXPECT_EQ(LocalSave::GetList<float>("floats"), floats);
}

TEST_F(LocalSaveTest, AnEmptyListReadsBackEmpty) {
    LocalSave::SetList<int>("l", {});
    EXPECT_EQ(LocalSave::GetString("l", ""), R"({"target":[]})");
    EXPECT_TRUE(LocalSave::GetList<int>("l").empty());
}

TEST_F(LocalSaveTest, AbsentEmptyAndUnreadableListsReadEmpty) {
    LogCapture cap;
    EXPECT_TRUE(LocalSave::GetList<int>("absent").empty());
    LocalSave::SetString("empty", "");
    EXPECT_TRUE(LocalSave::GetList<int>("empty").empty());
    // Checked before the damaged texts below add their messages: an absent key and empty text
    // count as no list, not as an error.
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);

    // First JSON that breaks off, then sound JSON with the wrong kind of element; each message
    // names the key.
    LocalSave::SetString("cut", R"({"target":[3,5)");
    EXPECT_TRUE(LocalSave::GetList<int>("cut").empty());
    EXPECT_TRUE(cap.ContainsSubstring("LocalSave: the list under cut is unreadable"));
    LocalSave::SetString("strings", R"({"target":["a"]})");
    EXPECT_TRUE(LocalSave::GetList<int>("strings").empty());
    EXPECT_TRUE(cap.ContainsSubstring("LocalSave: the list under strings is unreadable"));
    // Numbers that do not fit the element type are as unreadable as text (the reader would not clamp them).
    for (const char* text :
         {R"({"target":[1e90]})", R"({"target":[3000000000]})", R"({"target":[-1e300, 2]})"}) {
        // 3000000000 is above the largest int, 2147483647. In the last text one bad number empties
        // the whole list, so the good 2 is lost with it.
        LocalSave::SetString("huge", text);
        EXPECT_TRUE(LocalSave::GetList<int>("huge").empty()) << text;
    }
    EXPECT_TRUE(cap.ContainsSubstring("LocalSave: the list under huge is unreadable"));
    // 4.0 is accepted because its value is whole, and the lowest int shows that the range includes
    // its end.
    LocalSave::SetString("whole", R"({"target":[3, 4.0, -2147483648]})");
    EXPECT_EQ(LocalSave::GetList<int>("whole"), (std::vector<int>{3, 4, std::numeric_limits<int>::min()}));
    LocalSave::SetString("array", "[1,2]");
    EXPECT_TRUE(LocalSave::GetList<int>("array").empty());
    EXPECT_TRUE(
        cap.Contains(LogLevel::Error,
                     "LocalSave: the list under array is unreadable (not a JSON object); it reads as empty"));
}

TEST(LocalSaveNoStore, WithoutAStoreReadsGiveDefaultsAndTheLossIsLogged) {
    LogCapture cap;
    // No store is attached, so the 3 is dropped and the read below gives its default, 9.
    LocalSave::SetInt("k", 3);
    EXPECT_EQ(LocalSave::GetInt("k", 9), 9);
    EXPECT_TRUE(LocalSave::GetBool("k", true));
    EXPECT_FALSE(LocalSave::HasKey("k"));
    EXPECT_TRUE(cap.Contains(
        LogLevel::Error, "LocalSave: no preference store (no engine and none set); the value is not saved"));
}

TEST(SerializationTest, AMapIsWrittenAsKeysAndValuesInKeyOrder) {
    // Given out of order; std::map sorts the pairs, and each value takes the same position as its
    // key.
    const Serialization<int, int> s(std::map<int, int>{{2, 20}, {1, 10}});
    EXPECT_EQ(nlohmann::json(s).dump(), R"({"keys":[1,2],"values":[10,20]})");
    const auto back = nlohmann::json(s).get<Serialization<int, int>>().ToDictionary();
    EXPECT_EQ(back, (std::map<int, int>{{1, 10}, {2, 20}}));
}

TEST(SerializationTest, PairsBeyondTheShorterListAreDropped) {
    // The key c has no partner and is dropped. In the reverse case below, 5 pairs with 1 while 2
    // and 3 are dropped.
    const auto threeKeys = nlohmann::json::parse(R"({"keys":["a","b","c"],"values":[1,2]})");
    EXPECT_EQ((threeKeys.get<Serialization<std::string, int>>().ToDictionary()),
              (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    const auto threeValues = nlohmann::json::parse(R"({"keys":[5],"values":[1,2,3]})");
    EXPECT_EQ((threeValues.get<Serialization<int, int>>().ToDictionary()), (std::map<int, int>{{5, 1}}));
}

TEST(SerializationTest, ARepeatedKeyKeepsItsFirstValueAndIsWarned) {
    LogCapture cap;
    // Value 10 comes first and stays; plain assignment by key would have left 20.
    const auto j = nlohmann::json::parse(R"({"keys":[1,1],"values":[10,20]})");
    EXPECT_EQ((j.get<Serialization<int, int>>().ToDictionary()), (std::map<int, int>{{1, 10}}));
    EXPECT_TRUE(cap.Contains(LogLevel::Warning,
                             "Serialization: a key repeats in a saved map; its first value is kept"));
}

TEST(SerializationTest, TheListWrapperHoldsItsListInOrder) {
    // With one type argument the wrapper holds a list: the order is kept unsorted, under the same
    // member name as LocalSave's lists.
    const Serialization<int> s(std::vector<int>{8, 3, 5});
    EXPECT_EQ(s.ToList(), (std::vector<int>{8, 3, 5}));
    EXPECT_EQ(nlohmann::json(s).dump(), R"({"target":[8,3,5]})");
}

}  // namespace
}  // namespace fry
