// The device's language from the platform's preferred locale.
#include "framework/refdata/SystemLanguage.h"

#include <optional>
#include <string_view>

#include "framework/refdata/TableText.h"
#include "platform/host/DeviceLocale.h"

namespace fry {
namespace {

// Maps a locale's language and country texts to a SystemLanguage. DeviceLanguage asks the platform
// for its preferred locale and hands both parts to LanguageFromLocale, which settles Chinese by
// country or script and looks other languages up in a constant table. A missing locale and an
// unlisted code both end as Unknown.
struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

// Several codes may share one language: "iw" and "in" are the older codes beside "he" and "id",
// and "nb" and "nn" join "no". "zh" has no entry because LanguageFromLocale handles it before
// searching here.
constexpr LanguageCode kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

}  // namespace

// The language must be the bare code, as whole texts are compared: "zh-CN" passed as language
// matches nothing and gives Unknown.
SystemLanguage LanguageFromLocale(const char* language, const char* country) {
    // Null becomes empty text here, because constructing a string_view from a null pointer is
    // undefined.
    const std::string_view lang = language ? language : "";
    const std::string_view where = country ? country : "";
    if (EqualsIgnoreCase(lang, "zh")) {
        for (std::string_view simplified : {"CN", "SG", "Hans"})
            if (EqualsIgnoreCase(where, simplified)) return SystemLanguage::ChineseSimplified;
        for (std::string_view traditional : {"TW", "HK", "MO", "Hant"})
            if (EqualsIgnoreCase(where, traditional)) return SystemLanguage::ChineseTraditional;
        // Chinese with an empty or unlisted country keeps the general value 6 rather than guessing
        // a script.
        return SystemLanguage::Chinese;
    }
    // The country plays no part from here on, so "pt" gives Portuguese whatever the country is.
    for (const LanguageCode& entry : kCodes)
        if (EqualsIgnoreCase(lang, entry.code)) return entry.language;
    return SystemLanguage::Unknown;
}

// The c_str pointers belong to the local locale object, which outlives the call that reads them.
SystemLanguage DeviceLanguage() {
    const std::optional<DeviceLocale> locale = PreferredLocale();
    return locale ? LanguageFromLocale(locale->language.c_str(), locale->country.c_str())
                  : SystemLanguage::Unknown;
}

}  // namespace fry
