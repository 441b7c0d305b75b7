// Tests of the device locale read from the environment: entries of a locale list, and which variable wins.
#include "platform/host/DeviceLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace fry {
namespace {

// Checks how a locale list is reduced to one language and country, and which environment variable
// supplies that list. Both tests walk a table of cases and turn the actual and the expected value
// into text, so one string comparison covers a missing locale as well as both fields. The second
// test changes variables of the whole process, so each case holds a guard that puts the old values
// back.
struct Expected {
    std::string language;
    std::string country;
};

// A locale always shows a bar, even without a country: "ja" becomes "ja|", which can't be confused
// with "none" for no locale.
std::string Show(const std::optional<DeviceLocale>& locale) {
    return locale ? locale->language + "|" + locale->country : "none";
}

// Must build the same text as the overload above, since the tests compare the two results
// directly.
std::string Show(const std::optional<Expected>& locale) {
    return locale ? locale->language + "|" + locale->country : "none";
}

TEST(DeviceLocaleTest, TheFirstUsableEntryOfAListNamesLanguageAndCountry) {
    struct Case {
        const char* list;
        std::optional<Expected> expected;
    };
    // Colon and comma both separate entries, and spaces around an entry don't count. The charset
    // after a dot and the modifier after an at sign are dropped, so "zh_TW.UTF-8@radical" gives
    // "zh|TW". An entry without a language, such as "_US", is not usable even though it has a
    // country.
    for (const Case& c : std::vector<Case>{
             {"de_DE.UTF-8", Expected{"de", "DE"}},
             {"zh_TW.UTF-8@radical", Expected{"zh", "TW"}},
             {"zh_CN.GB2312:zh", Expected{"zh", "CN"}},
             {"ja:en_GB", Expected{"ja", ""}},
             {"en_GB,fr", Expected{"en", "GB"}},
             {"zh_Hans_CN", Expected{"zh", "CN"}},  // the country is the last part
             {"zh_Hant", Expected{"zh", "Hant"}},
             {"sr@latin", Expected{"sr", ""}},
             {" pt_BR ", Expected{"pt", "BR"}},
             {"C:pt_BR", Expected{"pt", "BR"}},  // "C" names no language: the next entry counts
             {"C.UTF-8", std::nullopt},
             {"POSIX", std::nullopt},
             {"", std::nullopt},
             {":,", std::nullopt},
             {"_US", std::nullopt},
             {".UTF-8@euro", std::nullopt},
         }) {
        // The quotes make an empty list or outer spaces visible in a failure message.
        EXPECT_EQ(Show(FirstLocale(c.list)), Show(c.expected)) << '"' << c.list << '"';
    }
}

// Sets the locale variables for one case and puts back what the process had.
class LocaleEnvironment {
public:
    // Each variable that a test sets must be listed here, or its value would leak into later
    // tests. Saved values are matched to these names by index.
    static constexpr const char* kNames[] = {"SDL_PREFERRED_LOCALES", "LANG", "LANGUAGE"};

    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // Unset is kept apart from empty, so the destructor can remove a variable instead of
            // leaving it empty. The value is copied because later changes to the environment may
            // overwrite what getenv points to.
            m_saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~LocaleEnvironment() {
        for (size_t i = 0; i < m_saved.size(); ++i)
            Set(kNames[i], m_saved[i] ? m_saved[i]->c_str() : nullptr);
    }
    // A copy would restore the variables a second time, at a moment of its own.
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

    static void Set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    std::vector<std::optional<std::string>> m_saved;
};

TEST(DeviceLocaleTest, TheOverrideThenLangThenLanguageNameThePreferredLocale) {
    struct Case {
        const char* preferred;  // SDL_PREFERRED_LOCALES; null: unset
        const char* lang;
        const char* language;
        std::optional<Expected> expected;
    };
    // An empty or "C" LANG passes the choice on to LANGUAGE, while an empty override ends the
    // search with no locale.
    for (const Case& c : std::vector<Case>{
             {nullptr, "de_DE.UTF-8", nullptr, Expected{"de", "DE"}},
             {nullptr, "de_DE.UTF-8", "ja:en_GB", Expected{"de", "DE"}},
             {nullptr, nullptr, "ja:en_GB", Expected{"ja", ""}},
             {nullptr, "C.UTF-8", "pt_BR", Expected{"pt", "BR"}},
             {nullptr, "", "zh_TW", Expected{"zh", "TW"}},
             {nullptr, "C", nullptr, std::nullopt},
             {nullptr, nullptr, nullptr, std::nullopt},
             {"es_MX,en", "de_DE", nullptr, Expected{"es", "MX"}},
             {"", "de_DE", nullptr, std::nullopt},  // set, the override decides even when it names nothing
         }) {
        // Must come before the first Set, so that it records the process's own values. All three
        // variables are then set or removed in every case, which keeps the machine's own locale
        // out of the result.
        LocaleEnvironment scoped;
        LocaleEnvironment::Set("SDL_PREFERRED_LOCALES", c.preferred);
        LocaleEnvironment::Set("LANG", c.lang);
        LocaleEnvironment::Set("LANGUAGE", c.language);
        // An unset variable prints as a dash, which tells it from an empty one.
        EXPECT_EQ(Show(PreferredLocale()), Show(c.expected))
            << (c.preferred ? c.preferred : "-") << " / " << (c.lang ? c.lang : "-") << " / "
            << (c.language ? c.language : "-");
    }
}

}  // namespace
}  // namespace fry
