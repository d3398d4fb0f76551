#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {
class Runtime;
}

namespace App {

struct Options;

// What a run shows: a window, or an offscreen GL context when there is no display. Headless
// runs without a screenshot have none.
class Presentation {
public:
    virtual ~Presentation() = default;
    // Opens the window or context and plugs the renderer and pointer into the runtime.
    virtual bool Open(Engine::Runtime& runtime, const Options& options, std::string& error) = 0;
    // Handles window and input events; false once the player closed the window.
    virtual bool PumpEvents() = 0;
    // Waits as the frame-rate cap and vertical sync ask; returns the frame's length in seconds.
    virtual float PaceFrame() = 0;
    // Shows the frame the runtime just rendered.
    virtual void Present() = 0;
    // Writes the last rendered frame as PNG.
    virtual bool SaveScreenshot(const std::filesystem::path& file, std::string& error) = 0;
};

// A real window, or (offscreen) SDL's offscreen video driver for servers and tests.
std::unique_ptr<Presentation> CreateWindowPresentation(bool offscreen);

}  // namespace App
