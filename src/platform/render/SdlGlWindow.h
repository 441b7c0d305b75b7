// An SDL2 window with an OpenGL ES 3.0 context; without a display it opens on SDL's offscreen driver.
#pragma once

#include <glm/glm.hpp>
#include <string>

struct SDL_Window;

namespace fry {

struct SdlApi;

class SdlGlWindow {
public:
    static constexpr int kDefaultWidth = 540;  // portrait, like the phones the game is made for
    static constexpr int kDefaultHeight = 960;
    static constexpr int kPictureSurfaceSide = 16;

    SdlGlWindow() = default;
    ~SdlGlWindow();
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;

    // Opens a resizable window titled "Fryline" and makes its context current; false (logged) on failure,
    // also when SDL itself cannot be loaded.
    // With no display to show it on (no DISPLAY or WAYLAND_DISPLAY and no SDL_VIDEODRIVER chosen), it opens
    // offscreen.
    bool Create(int width = kDefaultWidth, int height = kDefaultHeight, bool hidden = false);
    // Always on the offscreen driver: tests, tools and benchmarks that draw without a screen.
    bool CreateOffscreen(int width = kDefaultWidth, int height = kDefaultHeight);
    // Offscreen, for a renderer that is never presented (`presentToWindow` off): it draws into its own
    // frame targets at the game's screen size and reads the pictures back from there, so the surface itself
    // is only a few pixels and costs no frame-sized buffers.
    bool CreateForPictures();
    void Destroy();
    // For a process that ends right after: forgets the window, its context and the video driver without
    // tearing them down, and leaves them to the system, which takes them back at once when the process
    // exits. The teardown (the driver's rasteriser threads joined, the driver and its compiler unloaded)
    // would cost tens of milliseconds at the end of every run. The context stays current, so GL objects can
    // still be released; the window is closed as far as this object knows.
    void LeaveToProcessExit();

    bool IsOpen() const { return m_context != nullptr; }
    bool IsOffscreen() const { return m_offscreen; }
    SDL_Window* Handle() const { return m_window; }
    // Pixels, which may differ from window units on high-density screens.
    glm::ivec2 DrawableSize() const;
    void Swap();
    // 0: no vertical sync, 1: sync; false when the driver refuses.
    bool SetSwapInterval(int interval);
    // "OpenGL ES 3.2 Mesa ..." and the like, for the log.
    std::string GlVersion() const;

private:
    bool Open(int width, int height, bool hidden, bool offscreen);

    const SdlApi* m_sdl = nullptr;  // SDL, opened by the first window of the process
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;  // SDL_GLContext
    bool m_videoInitialised = false;
    bool m_offscreen = false;
};

}  // namespace fry
