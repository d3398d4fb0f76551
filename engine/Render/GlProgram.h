#pragma once
#include <glm/glm.hpp>
#include <string>

namespace Engine::Render {

// A linked vertex and fragment shader pair, with uniforms looked up by name once.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // `header` is the version line the context wants; false with the compiler's log on error.
    bool Build(const std::string& header, const char* vertex, const char* fragment,
               std::string& error);
    void Use() const;
    unsigned Id() const { return _program; }
    int Uniform(const char* name) const;
    void Release();

private:
    unsigned _program = 0;
};

}  // namespace Engine::Render
