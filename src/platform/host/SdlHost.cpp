// Drives the engine in a desktop window.
#include "platform/host/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/host/SdlLibrary.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/SdlGlWindow.h"

namespace fry {

// Connects a desktop window to the engine. Open makes the window, then the renderer, and hands the
// renderer to the engine; until that has succeeded RunOnce returns false at once. Each pass then
// queues SDL events as input, advances the engine by the measured time, applies changed display
// settings and swaps the buffers. Run repeats the pass and ends with the engine's Quit. Mouse and
// finger positions both reach the input queue in drawable pixels, with the origin at the bottom
// left.
SdlHost::SdlHost(Engine& engine) : m_engine(engine) {}

// The body runs before m_window is destroyed, which gives the order needed here. After
// CloseForProcessExit m_open is false and nothing is left to drop.
SdlHost::~SdlHost() {
    // The renderer's GL objects go with the context: drop it first.
    if (m_open) m_engine.SetRenderer(nullptr);
}

bool SdlHost::Open(const WindowOptions& options) {
    m_options = options;
    m_openStarted = std::chrono::steady_clock::now();
    m_window = std::make_unique<SdlGlWindow>();
    if (!m_window->Create(options.width, options.height, options.hidden)) return false;
    m_sdl = SdlLibrary::Get();  // open now: the window could not have been made without it
    m_windowReady = std::chrono::steady_clock::now();
    ApplyDisplaySettings();
    GlRendererOptions look;
    look.msaaSamples = options.msaaSamples;
    // Stays a local until Init succeeds: a failed start destroys it on return, while the window
    // still exists, and the engine never receives it.
    auto renderer = std::make_unique<GlRenderer>(look);
    if (!renderer->Init()) {
        Log::Error("The renderer could not start; the window stays closed");
        return false;
    }
    m_rendererReady = std::chrono::steady_clock::now();
    m_engine.SetRenderer(std::move(renderer));
    const auto size = m_window->DrawableSize();
    m_engine.SetScreenSize(size.x, size.y);
    // The frame clock starts after the set-up, so the time spent opening does not count as game
    // time in the first frame.
    m_lastFrame = std::chrono::steady_clock::now();
    m_open = true;
    return true;
}

// Compares what the engine wants with what was last applied, so SDL is called only on a change and
// the method is cheap enough to run every frame. m_vSyncCount starts at -1, so a count of 0 or
// more is applied on the first call, from Open.
void SdlHost::ApplyDisplaySettings() {
    // An idle game is watched, not touched: the game asks for the screen never to sleep.
    if (m_engine.KeepScreenOn() != m_keepScreenOn) {
        m_keepScreenOn = m_engine.KeepScreenOn();
        if (m_keepScreenOn)
            m_sdl->DisableScreenSaver();
        else
            m_sdl->EnableScreenSaver();
    }
    if (m_engine.VSyncCount() != m_vSyncCount) {
        m_vSyncCount = m_engine.VSyncCount();
        m_window->SetSwapInterval(m_vSyncCount);
    }
}

void SdlHost::ReportFirstFrame(std::chrono::steady_clock::time_point shown) {
    m_firstFrameShown = true;
    // Each span is cut to whole milliseconds by itself, so the parts can add up to slightly less
    // than the total: 120.6, 80.7 and 30.9 ms print as 120, 80 and 30 beside a total of 232.
    auto ms = [](auto from, auto to) {
        return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
    };
    Log::Info("First frame shown " + ms(m_openStarted, shown) +
              " ms after the window was asked for (window " + "and context " +
              ms(m_openStarted, m_windowReady) + " ms, renderer " + ms(m_windowReady, m_rendererReady) +
              " ms, the first frame " + ms(m_rendererReady, shown) + " ms)");
}

void SdlHost::PollEvents() {
    Input& input = m_engine.GetInput();
    const auto drawable = m_window->DrawableSize();
    int winW = 1, winH = 1;
    m_sdl->GetWindowSize(m_window->Handle(), &winW, &winH);
    // Window coordinates are top-left based and may differ from pixels on high-density screens.
    auto toScreen = [&](float x, float y) {
        // A 540 x 960 window with a 1080 x 1920 drawable scales by 2 both ways, so a click at
        // (100, 200) becomes (200, 1520). The max keeps a window size of 0 from dividing by zero.
        const float sx = float(drawable.x) / float(std::max(winW, 1));
        const float sy = float(drawable.y) / float(std::max(winH, 1));
        return Vec2(x * sx, float(drawable.y) - y * sy);
    };
    SDL_Event e;
    while (m_sdl->PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                m_engine.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m_engine.SetFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m_engine.SetFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    const auto s = m_window->DrawableSize();
                    m_engine.SetScreenSize(s.x, s.y);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report a touch as a mouse event, marked with SDL_TOUCH_MOUSEID.
                // Those are skipped because the finger events below already queue the touch;
                // otherwise one tap would press twice.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    input.QueueDown(toScreen(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    input.QueueUp(toScreen(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    input.QueueMove(toScreen(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
                // The first finger down becomes the pointer, and others are ignored until it
                // lifts. Finger positions are fractions of the window from the top left, so y 0.25
                // on a drawable 1920 high becomes 1440.
                if (m_touchId < 0) {
                    m_touchId = static_cast<int64_t>(e.tfinger.fingerId);
                    input.QueueDown(
                        Vec2(e.tfinger.x * float(drawable.x), (1.f - e.tfinger.y) * float(drawable.y)));
                }
                break;
            case SDL_FINGERMOTION:
                if (static_cast<int64_t>(e.tfinger.fingerId) == m_touchId)
                    input.QueueMove(
                        Vec2(e.tfinger.x * float(drawable.x), (1.f - e.tfinger.y) * float(drawable.y)));
                break;
            case SDL_FINGERUP:
                if (static_cast<int64_t>(e.tfinger.fingerId) == m_touchId) {
                    input.QueueUp(
                        Vec2(e.tfinger.x * float(drawable.x), (1.f - e.tfinger.y) * float(drawable.y)));
                    m_touchId = -1;
                }
                break;
            default:
                break;
        }
    }
}

bool SdlHost::RunOnce() {
    if (!m_open) return false;
    using Clock = std::chrono::steady_clock;
    // Taken before the events are polled and used twice: for the step since the last pass and for
    // the time this pass has spent against the cap.
    const Clock::time_point frameStart = Clock::now();
    PollEvents();
    if (m_engine.QuitRequested()) return false;
    // A long stall (dragging the window, a breakpoint) counts as at most 0.1 s of game time.
    const float dt = float(std::min(0.1, std::chrono::duration<double>(frameStart - m_lastFrame).count()));
    // Steps are measured from start to start, so the swap and the sleep of the previous pass are
    // part of the next step.
    m_lastFrame = frameStart;
    m_engine.Frame(dt);
    // Runs after the frame and before the swap, so a vertical sync change made by the game in this
    // frame already holds for its own swap and for the cap below.
    ApplyDisplaySettings();
    m_window->Swap();
    if (!m_firstFrameShown) ReportFirstFrame(std::chrono::steady_clock::now());
    // With vertical sync off the loop would spin as fast as it can: cap it.
    if (m_options.fpsCap > 0 && m_vSyncCount == 0) {
        // At a cap of 60 the budget is about 16.67 ms; a pass that took 10.2 ms leaves 6.47 and
        // sleeps for 6.
        const double budget = 1.0 / m_options.fpsCap;
        const double spent = std::chrono::duration<double>(Clock::now() - frameStart).count();
        // Whole milliseconds, as the loop has always slept.
        if (spent < budget)
            std::this_thread::sleep_for(
                std::chrono::milliseconds(static_cast<int64_t>((budget - spent) * 1000.0)));
    }
    return !m_engine.QuitRequested();
}

void SdlHost::CloseForProcessExit() {
    if (!m_open) return;
    m_engine.SetRenderer(nullptr);
    m_window->LeaveToProcessExit();
    // Makes the destructor and a later RunOnce do nothing, so the renderer is not dropped a second
    // time.
    m_open = false;
}

int SdlHost::Run() {
    // The limit is tested after each pass, so a maxFrames of 3 stops after the third. A negative
    // limit leaves only RunOnce to end the loop.
    for (int64_t frames = 0; RunOnce();)
        if (m_options.maxFrames >= 0 && ++frames >= m_options.maxFrames) break;
    m_engine.Quit();
    return 0;
}

}  // namespace fry
