/*
 * Remembers the last value given to GL for each setting and skips a call that would repeat it. The
 * setters compare, record and count, most of them through Changes, and call GL on a difference. -1
 * stands for unknown and matches no flag or object id, so after Forget the next call of each kind
 * goes through. The memory is right only while nothing else changes these settings, or while
 * Forget or ForgetBindings follows such a change.
 */
#include "engine/Render/GlState.h"

#include "engine/Render/GlFunctions.h"

namespace Engine::Render {

void GlState::Forget() {
    _capabilities.fill(-1);
    _depthMask = _frontFace = _blend = _viewportWidth = _viewportHeight = -1;
    _program = _vao = _texture = -1;
    // Any four floats may be a wanted colour, so unknown needs a flag of its own.
    _clearKnown = false;
    _made = _spared = 0;
}

void GlState::ForgetBindings() {
    _vao = _texture = -1;
}

bool GlState::Changes(int& known, int wanted) {
    if (known == wanted) {
        ++_spared;
        return false;
    }
    known = wanted;
    ++_made;
    return true;
}

void GlState::Set(Capability capability, bool on) {
    // The order must match the Capability enum, which indexes both arrays.
    static constexpr GLenum kNames[kCapabilities] = {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND};
    if (!Changes(_capabilities[capability], on ? 1 : 0)) return;
    if (on)
        glEnable(kNames[capability]);
    else
        glDisable(kNames[capability]);
}

void GlState::DepthMask(bool on) {
    if (Changes(_depthMask, on ? 1 : 0)) glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void GlState::FrontFace(unsigned mode) {
    if (Changes(_frontFace, static_cast<int>(mode))) glFrontFace(mode);
}

void GlState::BlendAlpha() {
    if (Changes(_blend, 1))
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlState::ClearColor(float r, float g, float b, float a) {
    const std::array<float, 4> wanted{r, g, b, a};
    if (_clearKnown && wanted == _clear) {
        ++_spared;
        return;
    }
    _clear = wanted;
    _clearKnown = true;
    ++_made;
    glClearColor(r, g, b, a);
}

void GlState::Viewport(int width, int height) {
    // One GL call sets both sizes, so they are compared and counted together.
    if (width == _viewportWidth && height == _viewportHeight) {
        ++_spared;
        return;
    }
    _viewportWidth = width;
    _viewportHeight = height;
    ++_made;
    glViewport(0, 0, width, height);
}

void GlState::UseProgram(unsigned program) {
    if (Changes(_program, static_cast<int>(program))) glUseProgram(program);
}

void GlState::BindVertexArray(unsigned vao) {
    if (Changes(_vao, static_cast<int>(vao))) glBindVertexArray(vao);
}

void GlState::BindTexture(unsigned texture) {
    if (Changes(_texture, static_cast<int>(texture))) glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace Engine::Render
