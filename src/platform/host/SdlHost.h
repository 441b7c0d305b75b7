// Drives the engine in a desktop window: SDL events to input and focus, real frame time, a 60 fps cap.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace fry {

class Engine;
class SdlGlWindow;
struct SdlApi;

struct WindowOptions {
    int width = 540;
    int height = 960;
    int fpsCap = 60;  // frames per second when vertical sync is off; 0: no cap
    bool hidden = false;
    int msaaSamples = 4;     // edge smoothing (1: none)
    int64_t maxFrames = -1;  // close after this many frames (timing the start-up); -1: until the player quits
};

class SdlHost {
public:
    explicit SdlHost(Engine& engine);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Opens the window and gives the engine its renderer; false (logged) when there is no window to have.
    bool Open(const WindowOptions& options);
    // Runs frames until the window is closed or the game asks to quit; the quit step runs before it returns.
    int Run();
    // One pass of the loop: events, one frame, present. False once quitting.
    bool RunOnce();
    // For a process that ends right after the host: the renderer releases its GL objects and the window is
    // left to the process's exit (SdlGlWindow::LeaveToProcessExit) instead of being torn down.
    void CloseForProcessExit();

private:
    void PollEvents();
    void ApplyDisplaySettings();
    void ReportFirstFrame(std::chrono::steady_clock::time_point shown);

    Engine& m_engine;
    std::unique_ptr<SdlGlWindow> m_window;
    const SdlApi* m_sdl = nullptr;  // set once the window is open
    WindowOptions m_options;
    std::chrono::steady_clock::time_point m_lastFrame{};
    int64_t m_touchId = -1;  // the finger that plays the pointer
    bool m_open = false;
    bool m_keepScreenOn = false;
    int m_vSyncCount = -1;  // not applied yet
    // Where the wait for the first frame went, logged once it is shown: the window and its context, the
    // renderer's start, then the frame itself (the first update, the driver's first draws and copy).
    std::chrono::steady_clock::time_point m_openStarted{};
    std::chrono::steady_clock::time_point m_windowReady{};
    std::chrono::steady_clock::time_point m_rendererReady{};
    bool m_firstFrameShown = false;
};

}  // namespace fry
