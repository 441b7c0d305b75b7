// Reading text rows, the current text language and the text lookups.
#include "framework/refdata/RefLanguage.h"

#include "framework/core/Send.h"

namespace fry {

// Keeps one text language for the whole program and turns keys into texts in it. Changing the
// language sends LangChange, and GetValue picks the CN column for Chinese and the Key column
// otherwise, from the records in cacheMap.
void RefLanguage::SetCurLang(SystemLanguage language) {
    // Set before the message goes out, because LangProxy answers LangChange by calling GetValue,
    // which reads m_curLang.
    m_curLang = language;
    Log::Info("Set Language :" + EnumName(language));
    Send::SendMsg(SendType::LangChange);
}

std::string RefLanguage::GetValue(const std::string& _key) {
    if (_key.empty()) return "";
    const std::shared_ptr<RefLanguage>* found = cacheMap.Find(_key);
    std::string text;
    if (found) {
        const bool chinese =
            m_curLang == SystemLanguage::Chinese || m_curLang == SystemLanguage::ChineseSimplified;
        const std::string& raw = chinese ? (*found)->CN : (*found)->Key;
        text.reserve(raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            // The bound check lets a lone backslash at the end be copied unchanged. A raw text of
            // a, backslash, n, b comes out as three characters.
            if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
                text.push_back('\n');
                ++i;
            } else {
                text.push_back(raw[i]);
            }
        }
    }
    if (text.empty()) {
        if (!found) Log::Info("error RefLanguage key:" + _key);
        return _key;
    }
    return text;
}

bool RefLanguage::LoadByLine(const D2Row& row, int lineNumber) {
    if (!RefBase::LoadByLine(row, lineNumber)) return false;
    Key = GetString("Key");
    CN = GetString("CN");
    SetCurLang(DeviceLanguage());
    return true;
}

}  // namespace fry
