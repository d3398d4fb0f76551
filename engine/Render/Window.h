#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace Engine::Render {

struct WindowSettings {
    // SDL's offscreen video driver: a GL context with no display (servers, tests, CI).
    bool offscreen = false;
    int width = 540;  // in window points; the drawable may hold more pixels (high DPI)
    int height = 960;
    std::string title = "Scrap Dash";
    // Multisampled edges of the 3D view, where the driver has them (else none); the UI is
    // drawn after the resolve, once per pixel. Below 0: 4 on a GPU, none on a software
    // rasteriser, where they cost more than they show.
    int samples = -1;
};

// The picture of the frame just drawn: RGBA8, rows from the top.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    glm::u8vec4 At(int x, int y) const;
    bool WritePng(const std::filesystem::path& file, std::string& error) const;
};

// An SDL window with an OpenGL 3.3 core context, or OpenGL ES 3.0 where core is not to be
// had. Shared by the presentation and the renderer so the context outlives every GL object,
// whichever of them goes first.
class Window {
public:
    static std::shared_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool IsEs() const { return _es; }
    // The 3D view's multisampling asked for (the window's own framebuffer has none).
    int Samples() const { return _samples; }
    // "#version 330 core" or "#version 300 es" with its precision line.
    std::string ShaderHeader() const;
    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    SDL_Window* Handle() const { return _window; }

    void MakeCurrent();
    // True where the host calls each frame on its display's refresh (the browser): nothing
    // is to wait for a frame, and the swap interval is the host's.
    bool PacedByHost() const;
    // Vertical sync: 0 off, n on every n-th refresh (1 where n is not supported). False when
    // the display refused it: swaps then wait for nothing.
    bool SetSwapInterval(int interval);
    // The display's refresh rate, or 60 when it does not say.
    int RefreshRate() const;
    void Swap();
    // Blocks until every GL command so far has run (benchmarks time whole frames with it).
    void Finish();
    // Reads the frame just drawn, before it is swapped away.
    FramePixels ReadPixels() const;
    // The same into a frame kept by the caller, whose buffer is reused once it is big enough.
    void ReadPixels(FramePixels& into) const;

private:
    Window() = default;
    bool TryCreate(const WindowSettings& settings, bool es, std::string& error);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _es = false;
    int _samples = 0;
    int _swapInterval = -100;
    bool _swapTaken = false;
    bool _videoStarted = false;
};

}  // namespace Engine::Render
