// The system's font file for a font family, as fontconfig names it; fontconfig is opened at the first
// question.
#pragma once

#include <string>

namespace fry {

// The file fontconfig picks for the family with the given language ("zh-cn"); empty when it picks another
// family (a fallback that may lack the language's letters) or when fontconfig cannot be loaded (logged once,
// as a warning). Not linked, so a process that finds its font at a fixed path never maps fontconfig nor the
// FreeType, PNG and compression libraries it brings.
std::string SystemFontPath(const std::string& family, const std::string& language);

}  // namespace fry
