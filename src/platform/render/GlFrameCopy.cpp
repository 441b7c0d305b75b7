// The frame's copy and the smoothed frame's averaging by the game's own full-screen shader.
#include "platform/render/GlFrameCopy.h"

#include <GLES3/gl31.h>

#include <string>

#include "platform/core/Log.h"

namespace fry {

namespace {

// One triangle over the whole view, from its vertex number alone: (-1,-1), (3,-1), (-1,3).
const char* kFullScreenVertexBody = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kCopyFragmentShader = R"(#version 300 es
precision highp float;
uniform highp sampler2D uFrame;
out vec4 oColor;
void main() { oColor = texelFetch(uFrame, ivec2(gl_FragCoord.xy), 0); }
)";

// The sample count is built in, so the loop is unrolled.
const char* kAverageFragmentBody = R"(
precision highp float;
uniform highp sampler2DMS uFrame;
out vec4 oColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < kSamples; ++i) sum += texelFetch(uFrame, p, i);
    oColor = sum * (1.0 / float(kSamples));
}
)";

}  // namespace

GlFrameCopy::~GlFrameCopy() {
    Release();
}

void GlFrameCopy::Release() {
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    m_vao = 0;
    m_copy.Release();
    m_average.Release();
    m_averageSamples = 0;
    m_maxTextureSamples = 0;
}

bool GlFrameCopy::Init() {
    if (Ready()) return true;
    const std::string vertex300 = std::string("#version 300 es") + kFullScreenVertexBody;
    if (!m_copy.Build("frame copy", vertex300.c_str(), kCopyFragmentShader)) {
        Log::Warning("The frame is copied to the window by the driver's blit");
        return false;
    }
    glUseProgram(m_copy.Id());
    glUniform1i(m_copy.Uniform("uFrame"), 0);
    glUseProgram(0);

    // Multisample textures came with OpenGL ES 3.1; an older context is never asked about them.
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major > 3 || (major == 3 && minor >= 1)) {
        GLint samples = 0;
        glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &samples);
        m_maxTextureSamples = samples;
    }
    while (glGetError() != GL_NO_ERROR) {
    }  // a driver that refused the query has no multisample textures
    glGenVertexArrays(1, &m_vao);
    return true;
}

int GlFrameCopy::TextureSamples(GLuint texture) {
    GLint samples = 0;
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D_MULTISAMPLE, 0, GL_TEXTURE_SAMPLES, &samples);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    return samples;
}

bool GlFrameCopy::PrepareAverage(int samples) {
    if (!CanAverage(samples)) return false;
    if (m_averageSamples == samples) return true;
    m_average.Release();
    m_averageSamples = 0;
    const std::string vertex = std::string("#version 310 es") + kFullScreenVertexBody;
    const std::string fragment =
        "#version 310 es\nconst int kSamples = " + std::to_string(samples) + ";" + kAverageFragmentBody;
    if (!m_average.Build("frame average", vertex.c_str(), fragment.c_str())) {
        Log::Warning("The smoothed frame is resolved by the driver's blit");
        m_maxTextureSamples = 0;  // not tried again
        return false;
    }
    glUseProgram(m_average.Id());
    glUniform1i(m_average.Uniform("uFrame"), 0);
    glUseProgram(0);
    m_averageSamples = samples;
    return true;
}

void GlFrameCopy::Copy(GLuint texture, int width, int height) {
    glUseProgram(m_copy.Id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    Draw(width, height);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlFrameCopy::Average(GLuint texture, int width, int height) {
    glUseProgram(m_average.Id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, texture);
    Draw(width, height);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
}

void GlFrameCopy::Draw(int width, int height) {
    // Every pixel written as it is: nothing the frame's own drawing left switched on may touch the copy.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, width, height);
    glBindVertexArray(m_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace fry
