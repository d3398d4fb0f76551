/*
 * Compiles two shader sources behind a shared header and links them into one GL program that the
 * object owns. Build must succeed before Use or Uniform is of any use, and every call that reaches
 * GL needs a current context, the destructor's included when a program is held.
 */
#include "engine/Render/GlProgram.h"

#include <algorithm>
#include <vector>

#include "engine/Render/GlFunctions.h"

namespace Engine::Render {

namespace {
// Returns 0 on failure, with the stage's name and the compiler's log in `error`; on success
// `error` is left alone.
GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as an empty string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error =
        std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}
}  // namespace

GlProgram::~GlProgram() {
    Release();
}

void GlProgram::Release() {
    if (_program) glDeleteProgram(_program);
    _program = 0;
}

bool GlProgram::Build(const std::string& header, const char* vertex, const char* fragment,
                      std::string& error) {
    // The old program goes first, so a failed rebuild leaves none rather than a stale one.
    Release();
    GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // GL keeps attached shaders alive until the program is deleted, so their names can go now.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {};
    glGetProgramInfoLog(_program, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    Release();
    return false;
}

void GlProgram::Use() const {
    glUseProgram(_program);
}

int GlProgram::Uniform(const char* name) const {
    // Asks GL on each call; -1 means the linked program has no active uniform of that name.
    return glGetUniformLocation(_program, name);
}

}  // namespace Engine::Render
