#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/InputEvent.h"

namespace Engine {
class Runtime;
}

namespace App {

struct Options;
class FrameClock;

// What a run shows: a window, or an offscreen GL context when there is no display. Headless
// runs without a screenshot have none.
class Presentation {
public:
    virtual ~Presentation() = default;
    // Opens the window or context and plugs the renderer and pointer into the runtime.
    virtual bool Open(Engine::Runtime& runtime, const Options& options, std::string& error) = 0;
    // Handles window events and appends what the player did, in order, to `input` (it reaches
    // the game at the start of the next fixed frame); false once the player closed the window.
    virtual bool PumpEvents(std::vector<InputEvent>& input) = 0;
    // The wall clock a real window keeps pace with; null offscreen, where frames run as fast
    // as the machine goes.
    virtual FrameClock* Clock() = 0;
    // Waits as the frame-rate cap asks (between two passes of the loop, never inside one).
    virtual void WaitForNextFrame() = 0;
    // Shows the frame the runtime just rendered (with vertical sync, waits for the display).
    virtual void Present() = 0;
    // Writes the last rendered frame as PNG.
    virtual bool SaveScreenshot(const std::filesystem::path& file, std::string& error) = 0;
};

// A real window, or (offscreen) SDL's offscreen video driver for servers and tests.
std::unique_ptr<Presentation> CreateWindowPresentation(bool offscreen);

}  // namespace App
