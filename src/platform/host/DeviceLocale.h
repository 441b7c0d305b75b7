// The device's preferred locale, as the desktop session's environment names it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fry {

struct DeviceLocale {
    std::string language;  // "en", "zh"
    std::string country;   // "US", "CN"; empty when the system names none
};

// The first of the user's preferred locales; none when the system reports none. Read from the environment
// on every call, without SDL, so that a headless run never loads it: SDL_PREFERRED_LOCALES (comma-separated)
// when it is set, else LANG and then LANGUAGE (colon-separated), the same variables SDL's own list was read
// from before.
std::optional<DeviceLocale> PreferredLocale();

// The first usable entry of a locale list such as "de_DE.UTF-8", "ja:en_GB" or "en_GB,fr": the encoding
// and modifier ("@euro") are dropped, "C" and "POSIX" name no language, and the country is the last part
// ("zh_Hans_CN" is Chinese in China).
std::optional<DeviceLocale> FirstLocale(std::string_view list);

}  // namespace fry
