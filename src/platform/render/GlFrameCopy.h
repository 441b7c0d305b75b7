// The frame's copy out of the renderer's own target, and the smoothed frame's averaging, by a full-screen
// shader.
#pragma once

#include <GLES3/gl3.h>

#include "platform/render/GlProgram.h"

namespace fry {

// The driver's own copy (glBlitFramebuffer) is built by a software GPU's compiler afresh in every process and
// never kept in its shader cache: on llvmpipe that is 35-45 ms of the first frame. These two small programs
// are ours, so the cache keeps them. The averaging reads a multisample texture (OpenGL ES 3.1); where the
// context has none, the renderer keeps the blit.
class GlFrameCopy {
public:
    GlFrameCopy() = default;
    ~GlFrameCopy();
    GlFrameCopy(const GlFrameCopy&) = delete;
    GlFrameCopy& operator=(const GlFrameCopy&) = delete;

    // Builds the plain copy in the current context; false (logged) when it cannot, and the blit stays.
    bool Init();
    void Release();
    bool Ready() const { return m_vao != 0; }
    // Whether frames smoothed with this many samples can go into a multisample texture (OpenGL ES 3.1);
    // where not, they are smoothed in a renderbuffer and blit.
    bool CanAverage(int samples) const { return Ready() && samples >= 2 && samples <= m_maxTextureSamples; }
    // The samples a pixel the driver gave a multisample texture: it may give more than asked (llvmpipe
    // makes every smoothed buffer 4 samples), and the average must take them all.
    static int TextureSamples(GLuint texture);
    // Builds the averaging for this many samples, once per count; false (logged) when it cannot.
    bool PrepareAverage(int samples);

    // Draws a plain colour texture, pixel for pixel, into the bound draw framebuffer's 0,0 to width,height.
    void Copy(GLuint texture, int width, int height);
    // The same from a multisample colour texture, each pixel the mean of its samples, as a resolve gives.
    // Needs PrepareAverage(samples) first.
    void Average(GLuint texture, int width, int height);

private:
    void Draw(int width, int height);

    GlProgram m_copy;
    GlProgram m_average;
    int m_averageSamples = 0;  // the count m_average was built for
    int m_maxTextureSamples = 0;
    GLuint m_vao = 0;
};

}  // namespace fry
