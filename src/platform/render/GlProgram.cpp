// A compiled and linked GLSL ES 3.00 shader program.
#include "platform/render/GlProgram.h"

#include <vector>

#include "platform/core/Log.h"

namespace fry {

// Deleting a held program is a GL call, so its context must still be current; after Release
// nothing is left to delete.
GlProgram::~GlProgram() {
    Release();
}

void GlProgram::Release() {
    if (m_program) glDeleteProgram(m_program);
    // Zero makes a second Release do nothing and Uniform answer -1.
    m_program = 0;
}

// Gives 0 after logging a failure; otherwise the caller owns the shader and must delete it.
GLuint GlProgram::Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zero character, so an empty driver log still reads as a valid string.
        std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
        Log::Error("Shader " + m_name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " did not compile: " + text.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    // The old program goes first, so a failed rebuild leaves none, and uniform locations taken
    // earlier no longer apply.
    Release();
    m_name = name;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    // A failed vertex shader skips the fragment one, so only the vertex shader can need deleting
    // below.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vs);
    glAttachShader(m_program, fs);
    glLinkProgram(m_program);
    // Still attached, the shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(m_program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(m_program, static_cast<GLsizei>(text.size()), nullptr, text.data());
        Log::Error("Shader " + m_name + " did not link: " + text.data());
        // Returns Id to 0, which callers can test for a usable program.
        Release();
        return false;
    }
    return true;
}

GLint GlProgram::Uniform(const char* uniformName) const {
    return m_program ? glGetUniformLocation(m_program, uniformName) : -1;
}

}  // namespace fry
