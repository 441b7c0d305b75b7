// The device's preferred locale from SDL's locale list.
#include "platform/host/DeviceLocale.h"

#include <SDL.h>

namespace fry {

std::optional<DeviceLocale> PreferredLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return std::nullopt;
    std::optional<DeviceLocale> first;
    if (locales[0].language)
        first = DeviceLocale{locales[0].language, locales[0].country ? locales[0].country : ""};
    SDL_free(locales);
    return first;
}

}  // namespace fry
