// A text of the interface in its languages, and the current text language with its lookups.
#pragma once

#include <memory>
#include <string>

#include "framework/refdata/RefBase.h"
#include "framework/refdata/SlotFormat.h"
#include "framework/refdata/SystemLanguage.h"

namespace fry {

class RefLanguage : public RefBase {
public:
    // The lookup key, which is also the text shown in every language but Chinese.
    std::string Key;
    std::string CN;

    static inline RefMap<std::string, RefLanguage> cacheMap;

    // The current text language; English until set.
    static SystemLanguage CurLang() { return m_curLang; }
    // Logs the new language and sends LangChange, so labels showing texts refresh.
    static void SetCurLang(SystemLanguage language);

    // The text of _key in the current language, with "\n" written as backslash-n made a line break. An empty
    // key gives ""; a key without a record (logged) or with an empty text gives the key itself.
    static std::string GetValue(const std::string& _key);
    // GetValue with the values put into its numbered slots ("{0}", "{1}", ...).
    template <class... Values>
    static std::string GetValueParam(const std::string& _key, const Values&... values) {
        return FormatSlotValues(GetValue(_key), values...);
    }

    std::string GetFirstKeyName() const override { return "Key"; }
    // Also switches the text language to the device's, as a loaded text table is meant for it.
    bool LoadByLine(const D2Row& row, int lineNumber) override;

private:
    static inline SystemLanguage m_curLang = SystemLanguage::English;
};

}  // namespace fry
