#pragma once

namespace Engine::Render {

// A framebuffer for the 3D view, resolved into the window's before the UI is drawn over it:
// multisampled, edges are smoothed where it shows, and the flat UI quads, which gain nothing
// from samples, are drawn once per pixel; smaller than the window (no samples then), the
// view costs fewer pixels and is stretched to the window while the UI keeps every pixel.
class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds the target for drawing at this size (made or remade as needed), with `samples`
    // samples (0: none); false when the driver has no such target, and the view draws into
    // the window.
    bool Begin(int width, int height, int samples);
    // Resolves the view into the window's framebuffer, stretched to its size, and binds that
    // for what follows.
    void Resolve(int windowWidth, int windowHeight);
    void Release();

private:
    bool Make(int width, int height, int samples);

    unsigned _framebuffer = 0;
    unsigned _color = 0;
    unsigned _depth = 0;
    int _width = 0, _height = 0, _samples = 0;
    int _asked = -1;        // the samples Begin was last given (the driver may grant fewer)
    bool _failed = false;   // the driver refused: not asked again
    bool _checked = false;  // the first resolve was looked at for an error
};

}  // namespace Engine::Render
