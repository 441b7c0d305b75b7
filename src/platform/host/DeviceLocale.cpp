// The device's preferred locale from the locale variables of the environment.
#include "platform/host/DeviceLocale.h"

#include <cstdlib>

namespace fry {
namespace {

constexpr std::string_view kSpaces = " \t";

// One entry: "de_DE.UTF-8@euro" is German in Germany; nothing when it names no language.
std::optional<DeviceLocale> ParseEntry(std::string_view entry) {
    entry = entry.substr(0, entry.find_first_of(".@"));
    const size_t start = entry.find_first_not_of(kSpaces);
    if (start == std::string_view::npos) return std::nullopt;
    entry = entry.substr(start, entry.find_last_not_of(kSpaces) - start + 1);
    if (entry == "C" || entry == "POSIX") return std::nullopt;
    const size_t split = entry.find('_');
    if (split == 0) return std::nullopt;
    DeviceLocale locale;
    locale.language = std::string(entry.substr(0, split));
    if (split != std::string_view::npos) locale.country = std::string(entry.substr(entry.rfind('_') + 1));
    return locale;
}

}  // namespace

std::optional<DeviceLocale> FirstLocale(std::string_view list) {
    while (!list.empty()) {
        const size_t end = list.find_first_of(":,");
        if (auto locale = ParseEntry(list.substr(0, end))) return locale;
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
    return std::nullopt;
}

std::optional<DeviceLocale> PreferredLocale() {
    // A tester's override names the list outright, even when it names nothing usable.
    if (const char* chosen = std::getenv("SDL_PREFERRED_LOCALES")) return FirstLocale(chosen);
    for (const char* variable : {"LANG", "LANGUAGE"})
        if (const char* value = std::getenv(variable))
            if (auto locale = FirstLocale(value)) return locale;
    return std::nullopt;
}

}  // namespace fry
