// Asking fontconfig, opened at the first question, which file holds a font family.
#include "platform/host/SystemFont.h"

#include <fontconfig/fontconfig.h>

#include "platform/core/Log.h"
#include "platform/host/LibraryLoad.h"

namespace fry {
namespace {

// Finds the file of an installed font family through fontconfig, which is loaded at run time. One
// macro list yields both the table of function pointers and the code that fills it; Fontconfig
// does this once and hands out the table or null. SystemFontPath then describes the wanted font as
// a pattern, lets fontconfig choose, and accepts the choice only if its family is the one asked
// for.
constexpr const char* kFontconfigSoname = "libfontconfig.so.1";

// A function must be listed here to be called through the table. The name gives the field, its
// type and the symbol: FontMatch is read as FcFontMatch.
#define FRY_FC_FUNCTIONS(X)   \
    X(InitLoadConfigAndFonts) \
    X(ConfigDestroy)          \
    X(ConfigSubstitute)       \
    X(DefaultSubstitute)      \
    X(FontMatch)              \
    X(PatternCreate)          \
    X(PatternDestroy)         \
    X(PatternAddString)       \
    X(PatternGetString)

struct FontconfigApi {
#define FRY_FC_FIELD(name) decltype(&::Fc##name) name = nullptr;
    FRY_FC_FUNCTIONS(FRY_FC_FIELD)
#undef FRY_FC_FIELD
};

// Opened once per process; the library stays mapped once it is.
const FontconfigApi* Fontconfig() {
    // The initialiser of a local static runs once even when threads race to it. A failure is kept
    // as well: later calls get null without another attempt or warning.
    static const FontconfigApi* const api = []() -> const FontconfigApi* {
        static FontconfigApi table;
        std::string failure;
        void* handle = OpenLibrary(kFontconfigSoname, failure);
        if (handle) {
            std::string missing;
#define FRY_FC_READ(name) ReadFunction(handle, "Fc" #name, table.name, missing);
            FRY_FC_FUNCTIONS(FRY_FC_READ)
#undef FRY_FC_READ
            if (!missing.empty()) {
                failure = std::string(kFontconfigSoname) + " lacks " + missing;
                CloseLibrary(handle);
                handle = nullptr;
            }
        }
        if (!handle) {
            Log::Warning("fontconfig could not be loaded (" + failure + "): no system font can be looked up");
            return nullptr;
        }
        return &table;
    }();
    return api;
}

}  // namespace

std::string SystemFontPath(const std::string& family, const std::string& language) {
    std::string result;
    const FontconfigApi* fc = Fontconfig();
    if (!fc) return result;
    FcConfig* config = fc->InitLoadConfigAndFonts();
    if (!config) return result;
    FcPattern* pattern = fc->PatternCreate();
    fc->PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    fc->PatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
    // Both substitutions have to be made on the pattern before FontMatch, which expects the
    // configuration's rules and the defaults to be filled in.
    fc->ConfigSubstitute(config, pattern, FcMatchPattern);
    fc->DefaultSubstitute(pattern);
    FcResult res = FcResultNoMatch;
    if (FcPattern* match = fc->FontMatch(config, pattern, &res)) {
        FcChar8* matched = nullptr;
        FcChar8* file = nullptr;
        // FontMatch may settle for another family, so the first family name must equal the request
        // exactly. The strings belong to the match, so the path is copied before the match is
        // destroyed.
        if (fc->PatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch &&
            fc->PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            family == reinterpret_cast<const char*>(matched))
            result = reinterpret_cast<const char*>(file);
        fc->PatternDestroy(match);
    }
    fc->PatternDestroy(pattern);
    fc->ConfigDestroy(config);
    return result;
}

}  // namespace fry
