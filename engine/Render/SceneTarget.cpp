#include "engine/Render/SceneTarget.h"

#include <algorithm>

#include "engine/Render/GlFunctions.h"

namespace Engine::Render {

SceneTarget::~SceneTarget() {
    Release();
}

void SceneTarget::Release() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_color) glDeleteRenderbuffers(1, &_color);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    _framebuffer = _color = _depth = 0;
    _width = _height = _samples = 0;
    _checked = false;
}

bool SceneTarget::Make(int width, int height, int samples) {
    Release();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::clamp(samples, 0, static_cast<int>(most));
    // A resolve into the window's framebuffer needs the same format on OpenGL ES (WebGL):
    // RGB where the window has no alpha.
    GLint alpha = 8;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    while (glGetError() != GL_NO_ERROR) {
    }
#ifdef GL_BACK_LEFT
    const GLenum backs[] = {GL_BACK, GL_BACK_LEFT};  // ES names it the one way, core the other
#else
    const GLenum backs[] = {GL_BACK};
#endif
    for (GLenum back : backs) {
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, back,
                                              GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
        if (glGetError() == GL_NO_ERROR) break;
    }
    glGenFramebuffers(1, &_framebuffer);
    glGenRenderbuffers(1, &_color);
    glGenRenderbuffers(1, &_depth);
    // Samples 0 makes plain buffers, which a resolve may stretch.
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, alpha > 0 ? GL_RGBA8 : GL_RGB8,
                                     width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Release();
        return false;
    }
    _width = width;
    _height = height;
    _samples = samples;
    return true;
}

bool SceneTarget::Begin(int width, int height, int samples) {
    if (width <= 0 || height <= 0 || _failed) return false;
    if (!_framebuffer || width != _width || height != _height || samples != _asked) {
        _asked = samples;
        if (!Make(width, height, samples)) {
            _failed = true;
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    return true;
}

void SceneTarget::Resolve(int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Errors are asked for at the first resolve alone: asking waits for the driver (WebGL).
    if (!_checked)
        while (glGetError() != GL_NO_ERROR) {
        }
    const bool same = windowWidth == _width && windowHeight == _height;
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!_checked) {
        // A driver that refuses the resolve: the view draws into the window from the next frame.
        _checked = true;
        if (glGetError() != GL_NO_ERROR) {
            Release();
            _failed = true;
        }
    }
}

}  // namespace Engine::Render
