// SDL opened at its first use: the table of the SDL functions the game calls, read from the shared library.
#pragma once

#include <SDL.h>

#include <atomic>
#include <mutex>
#include <string>

namespace fry {

// Every SDL function the game calls, once: X(name) for SDL_name. A new call goes in this list and is then
// reached as SdlLibrary::Get()->name.
#define FRY_SDL_FUNCTIONS(X) \
    X(InitSubSystem)         \
    X(QuitSubSystem)         \
    X(GetError)              \
    X(SetHint)               \
    X(ResetHint)             \
    X(GL_ResetAttributes)    \
    X(GL_SetAttribute)       \
    X(CreateWindow)          \
    X(DestroyWindow)         \
    X(GetWindowSize)         \
    X(GL_CreateContext)      \
    X(GL_DeleteContext)      \
    X(GL_MakeCurrent)        \
    X(GL_GetDrawableSize)    \
    X(GL_SwapWindow)         \
    X(GL_SetSwapInterval)    \
    X(PollEvent)             \
    X(DisableScreenSaver)    \
    X(EnableScreenSaver)     \
    X(OpenAudioDevice)       \
    X(CloseAudioDevice)      \
    X(PauseAudioDevice)      \
    X(LockAudioDevice)       \
    X(UnlockAudioDevice)     \
    X(RWFromConstMem)        \
    X(LoadWAV_RW)            \
    X(FreeWAV)               \
    X(BuildAudioCVT)         \
    X(ConvertAudio)

// The functions, typed as SDL's header declares them; all set once the library is open.
struct SdlApi {
#define FRY_SDL_FIELD(name) decltype(&::SDL_##name) name = nullptr;
    FRY_SDL_FUNCTIONS(FRY_SDL_FIELD)
#undef FRY_SDL_FIELD
};

// Opens the library once, on the first call that needs it, so a process that opens no window, takes no
// picture and plays no sound never maps SDL and the many libraries it brings (sound servers, X11, Wayland).
// A library that is missing or lacks a function is logged once, as an error, and the callers go on without
// it: no window, no picture, silent sound.
class SdlLibrary {
public:
    static constexpr const char* kSoname = "libSDL2-2.0.so.0";
    // Names another library for the game's own table (tests and a broken installation's diagnosis).
    static constexpr const char* kSonameVariable = "FRYLINE_SDL_LIBRARY";

    explicit SdlLibrary(std::string soname);
    // The library stays mapped: SDL's threads (sound, events) may still run while the process exits.
    ~SdlLibrary() = default;
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;

    // The table, opening the library on the first call; null when it cannot be had. Safe from any thread.
    const SdlApi* Api();
    // Whether the library has been asked for, and whether that worked: nothing is opened to answer.
    bool Tried() const;
    bool IsOpen() const;
    const std::string& Soname() const { return m_soname; }
    // Why the library could not be had ("" while it is fine or not tried).
    const std::string& Failure() const { return m_failure; }

    // The game's one library: kSoname, or the one FRYLINE_SDL_LIBRARY names.
    static SdlLibrary& Shared();
    static const SdlApi* Get() { return Shared().Api(); }
    // The error text of the last SDL call that failed, or why SDL could not be had at all.
    static std::string LastError();

private:
    void Open();

    std::string m_soname;
    std::once_flag m_once;
    std::atomic<bool> m_tried = false;
    std::atomic<bool> m_open = false;
    void* m_handle = nullptr;
    SdlApi m_api;
    std::string m_failure;
};

}  // namespace fry
