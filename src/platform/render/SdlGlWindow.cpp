// An SDL2 window with an OpenGL ES 3.0 context.
#include "platform/render/SdlGlWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/host/SdlLibrary.h"

namespace fry {

namespace {

// A variable that is set but empty counts as missing. Only the environment is read; no display is
// contacted.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

SdlGlWindow::~SdlGlWindow() {
    Destroy();
}

bool SdlGlWindow::Create(int width, int height, bool hidden) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // A driver named in SDL_VIDEODRIVER wins over the missing display: Open then resets the hint,
    // and SDL goes back to the variable's value.
    const bool offscreen = !(chosen && *chosen) && !HasDisplay();
    return Open(width, height, hidden, offscreen);
}

bool SdlGlWindow::CreateOffscreen(int width, int height) {
    return Open(width, height, true, true);
}

bool SdlGlWindow::CreateForPictures() {
    return Open(kPictureSurfaceSide, kPictureSurfaceSide, true, true);
}

bool SdlGlWindow::Open(int width, int height, bool hidden, bool offscreen) {
    // Closing first makes a second open possible and gives up this object's hold on SDL video,
    // which has to happen before the driver hint below.
    Destroy();
    if (width <= 0 || height <= 0) {
        // One bad side replaces both: 0x800 opens at 540x960, not 540x800.
        Log::Warning("Window size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is not usable; opening at 540x960");
        width = kDefaultWidth;
        height = kDefaultHeight;
    }
    m_sdl = SdlLibrary::Get();
    if (!m_sdl) {
        Log::Error("SDL video could not start: " + SdlLibrary::LastError());
        return false;
    }
    const SdlApi& sdl = *m_sdl;
    // The hint only counts before the video part of SDL starts.
    if (offscreen)
        sdl.SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    else
        sdl.ResetHint(SDL_HINT_VIDEODRIVER);  // an earlier offscreen window must not keep later ones hidden
    if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("SDL video could not start: ") + sdl.GetError());
        return false;
    }
    // Set only after the start succeeded, so that Destroy quits the video subsystem once for each
    // start. From here on, a failure calls Destroy to undo the steps already taken.
    m_videoInitialised = true;
    m_offscreen = offscreen;

    // SDL keeps these attributes globally and reads them when the window and context are created,
    // so leftovers are cleared and all are set before CreateWindow.
    sdl.GL_ResetAttributes();
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    sdl.GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdl.GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdl.GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    sdl.GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // The renderer draws into frame targets of its own and copies the finished frame in: the window's
    // buffers take colour only (a depth buffer here would be 2 MB at 540x960, 10 MB at 1080x2340, unused).
    sdl.GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    sdl.GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    m_window =
        sdl.CreateWindow("Fryline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!m_window) {
        Log::Error(std::string("The window could not be created: ") + sdl.GetError());
        Destroy();
        return false;
    }
    m_context = sdl.GL_CreateContext(m_window);
    if (!m_context) {
        Log::Error(std::string("OpenGL ES 3.0 context could not be created: ") + sdl.GetError());
        Destroy();
        return false;
    }
    if (sdl.GL_MakeCurrent(m_window, m_context) != 0) {
        Log::Error(std::string("OpenGL ES 3.0 context could not be made current: ") + sdl.GetError());
        Destroy();
        return false;
    }
    // GlVersion asks the current context, so this line has to follow GL_MakeCurrent.
    Log::Info("Window " + std::to_string(width) + "x" + std::to_string(height) +
              (offscreen ? " (offscreen), " : ", ") + GlVersion());
    return true;
}

// Tears down in reverse order of Open: context, window, video. Each step checks and then clears
// its own field, so a half-finished Open, a repeated call and the destructor after an explicit
// Destroy all work. Any field being set implies that m_sdl is set.
void SdlGlWindow::Destroy() {
    if (m_context) {
        m_sdl->GL_MakeCurrent(m_window, nullptr);
        m_sdl->GL_DeleteContext(m_context);
        m_context = nullptr;
    }
    if (m_window) {
        m_sdl->DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_videoInitialised) {
        m_sdl->QuitSubSystem(SDL_INIT_VIDEO);
        m_videoInitialised = false;
    }
}

// With these three fields cleared, a later Destroy, including the destructor's, finds nothing to
// do, IsOpen turns false and Swap does nothing.
void SdlGlWindow::LeaveToProcessExit() {
    m_context = nullptr;
    m_window = nullptr;
    m_videoInitialised = false;
}

// A closed window reports 0x0, so callers that divide by the height must check first.
glm::ivec2 SdlGlWindow::DrawableSize() const {
    if (!m_window) return {0, 0};
    int w = 0, h = 0;
    m_sdl->GL_GetDrawableSize(m_window, &w, &h);
    return {w, h};
}

void SdlGlWindow::Swap() {
    if (m_window && m_context) m_sdl->GL_SwapWindow(m_window);
}

bool SdlGlWindow::SetSwapInterval(int interval) {
    // Also keeps m_sdl from being used before the first open, when it is still null.
    if (!m_context) return false;
    return m_sdl->GL_SetSwapInterval(interval) == 0;
}

std::string SdlGlWindow::GlVersion() const {
    if (!m_context) return {};
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, for instance when no context is current on this thread, and a
    // std::string must not be built from null.
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

}  // namespace fry
