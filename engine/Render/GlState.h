#pragma once
#include <array>

namespace Engine::Render {

// The GL state the renderer sets, as it last set it: a call that would set what is already
// set is not made. A phone's driver pays for every call, repeated or not. Only the renderer
// changes these in its context; the bindings (vertex array, texture) are also changed by
// uploads and batches, so those are forgotten after them.
class GlState {
public:
    enum Capability { DepthTest, CullFace, Blend, kCapabilities };

    // Everything unknown: the next call of each kind is made (a new context, a new frame).
    void Forget();
    // The vertex array and the texture unknown: something bound its own.
    void ForgetBindings();

    void Set(Capability capability, bool on);
    void DepthMask(bool on);
    void FrontFace(unsigned mode);
    void BlendAlpha();  // straight alpha over what is there, the alpha channel kept
    void ClearColor(float r, float g, float b, float a);
    void Viewport(int width, int height);
    void UseProgram(unsigned program);
    void BindVertexArray(unsigned vao);
    void BindTexture(unsigned texture);

    // Calls made and calls spared since the last Forget, for the frame's figures.
    int Made() const { return _made; }
    int Spared() const { return _spared; }

private:
    bool Changes(int& known, int wanted);
    std::array<int, kCapabilities> _capabilities{};
    int _depthMask = -1, _frontFace = -1, _blend = -1, _viewportWidth = -1, _viewportHeight = -1;
    int _program = -1, _vao = -1, _texture = -1;
    std::array<float, 4> _clear{};
    bool _clearKnown = false;
    int _made = 0, _spared = 0;
};

}  // namespace Engine::Render
