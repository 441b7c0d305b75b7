// The platform's language codes, their names, and the language the device is set to.
#pragma once

#include <cstdint>

#include "framework/core/EnumName.h"

namespace fry {

// Stable numbers: the text table keys its Chinese column on 6 and 40, and English (10) is the default.
enum class SystemLanguage : int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

template <>
struct EnumTraits<SystemLanguage> {
    static constexpr EnumEntry<SystemLanguage> kNames[] = {
        {SystemLanguage::Afrikaans, "Afrikaans"},
        {SystemLanguage::Arabic, "Arabic"},
        {SystemLanguage::Basque, "Basque"},
        {SystemLanguage::Belarusian, "Belarusian"},
        {SystemLanguage::Bulgarian, "Bulgarian"},
        {SystemLanguage::Catalan, "Catalan"},
        {SystemLanguage::Chinese, "Chinese"},
        {SystemLanguage::Czech, "Czech"},
        {SystemLanguage::Danish, "Danish"},
        {SystemLanguage::Dutch, "Dutch"},
        {SystemLanguage::English, "English"},
        {SystemLanguage::Estonian, "Estonian"},
        {SystemLanguage::Faroese, "Faroese"},
        {SystemLanguage::Finnish, "Finnish"},
        {SystemLanguage::French, "French"},
        {SystemLanguage::German, "German"},
        {SystemLanguage::Greek, "Greek"},
        {SystemLanguage::Hebrew, "Hebrew"},
        {SystemLanguage::Hungarian, "Hungarian"},
        {SystemLanguage::Icelandic, "Icelandic"},
        {SystemLanguage::Indonesian, "Indonesian"},
        {SystemLanguage::Italian, "Italian"},
        {SystemLanguage::Japanese, "Japanese"},
        {SystemLanguage::Korean, "Korean"},
        {SystemLanguage::Latvian, "Latvian"},
        {SystemLanguage::Lithuanian, "Lithuanian"},
        {SystemLanguage::Norwegian, "Norwegian"},
        {SystemLanguage::Polish, "Polish"},
        {SystemLanguage::Portuguese, "Portuguese"},
        {SystemLanguage::Romanian, "Romanian"},
        {SystemLanguage::Russian, "Russian"},
        {SystemLanguage::SerboCroatian, "SerboCroatian"},
        {SystemLanguage::Slovak, "Slovak"},
        {SystemLanguage::Slovenian, "Slovenian"},
        {SystemLanguage::Spanish, "Spanish"},
        {SystemLanguage::Swedish, "Swedish"},
        {SystemLanguage::Thai, "Thai"},
        {SystemLanguage::Turkish, "Turkish"},
        {SystemLanguage::Ukrainian, "Ukrainian"},
        {SystemLanguage::Vietnamese, "Vietnamese"},
        {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
        {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
        {SystemLanguage::Unknown, "Unknown"},
    };
};

// The language of a locale: an ISO 639 language code ("zh", "en") and, for Chinese, the country or script
// ("CN", "TW", "Hans") that tells simplified from traditional. Unknown for anything else.
SystemLanguage LanguageFromLocale(const char* language, const char* country);

// The device's first preferred language (from the system's locale settings); Unknown when it reports none.
SystemLanguage DeviceLanguage();

}  // namespace fry
