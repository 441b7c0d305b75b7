// The device's preferred locale, as the operating system reports it.
#pragma once

#include <optional>
#include <string>

namespace fry {

struct DeviceLocale {
    std::string language;  // "en", "zh"
    std::string country;   // "US", "CN"; empty when the system names none
};

// The first of the user's preferred locales; none when the system reports none.
std::optional<DeviceLocale> PreferredLocale();

}  // namespace fry
