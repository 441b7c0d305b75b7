// Opening SDL at its first use and reading the game's functions from it.
#include "platform/host/SdlLibrary.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/host/LibraryLoad.h"

namespace fry {

SdlLibrary::SdlLibrary(std::string soname) : m_soname(std::move(soname)) {}

const SdlApi* SdlLibrary::Api() {
    std::call_once(m_once, [this] { Open(); });
    return m_open ? &m_api : nullptr;
}

bool SdlLibrary::Tried() const {
    return m_tried;
}

bool SdlLibrary::IsOpen() const {
    return m_open;
}

void SdlLibrary::Open() {
    m_handle = OpenLibrary(m_soname, m_failure);
    if (m_handle) {
        std::string missing;
#define FRY_SDL_READ(name) ReadFunction(m_handle, "SDL_" #name, m_api.name, missing);
        FRY_SDL_FUNCTIONS(FRY_SDL_READ)
#undef FRY_SDL_READ
        if (!missing.empty()) {
            // Half a table is no table: an old or foreign library is treated as none at all.
            m_failure = m_soname + " lacks " + missing;
            m_api = SdlApi{};
            CloseLibrary(m_handle);
            m_handle = nullptr;
        }
    }
    if (m_failure.empty())
        m_open = true;
    else
        Log::Error("SDL could not be loaded (" + m_failure + "): no window, pictures or sound in this run");
    m_tried = true;
}

SdlLibrary& SdlLibrary::Shared() {
    static SdlLibrary library([] {
        const char* chosen = std::getenv(kSonameVariable);
        return std::string(chosen && *chosen ? chosen : kSoname);
    }());
    return library;
}

std::string SdlLibrary::LastError() {
    SdlLibrary& library = Shared();
    if (!library.IsOpen()) return library.Failure().empty() ? "SDL is not loaded" : library.Failure();
    const char* error = library.m_api.GetError();
    return error ? error : "";
}

}  // namespace fry
