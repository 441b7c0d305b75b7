// A compiled and linked GLSL ES 3.00 shader program, with its uniforms looked up by name.
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace fry {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the driver's log written to the error log, naming the program.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    void Release();
    GLuint Id() const { return m_program; }
    // -1 when the program has no such active uniform.
    GLint Uniform(const char* uniformName) const;

private:
    GLuint Compile(GLenum type, const char* source);

    std::string m_name;
    GLuint m_program = 0;
};

}  // namespace fry
