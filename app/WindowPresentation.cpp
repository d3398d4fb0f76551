#include <SDL.h>

#include <algorithm>
#include <optional>

#include "app/CommandLine.h"
#include "app/Presentation.h"
#include "engine/Input/AppEvent.h"
#include "engine/Input/Pointer.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Window.h"
#include "engine/Core/Runtime.h"

namespace App {

namespace {

// The game in an SDL window (or SDL's offscreen driver): events in, paced frames out.
class WindowPresentation : public Presentation {
public:
    explicit WindowPresentation(bool offscreen) : _offscreen(offscreen) {}

    bool Open(Engine::Runtime& runtime, const Options& options, std::string& error) override;
    bool PumpEvents() override;
    float PaceFrame() override;
    void Present() override;
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) override;

private:
    void UpdateScreen();
    int SwapInterval() const { return _vsync ? (*_vsync ? 1 : 0) : _runtime->GetTime().vSyncCount; }
    glm::vec2 ToDrawable(float x, float y) const;
    void OnMouse(const SDL_Event& e);
    void OnFinger(const SDL_Event& e);
    void OnWindow(const SDL_Event& e);
    void Send(Engine::Input::AppEvent::Kind kind) {
        _runtime->Broker().Publish(Engine::Input::AppEvent{kind});
    }

    bool _offscreen;
    bool _keepFrames = false;
    std::optional<int> _fps;  // from the command line, over the game's settings
    std::optional<bool> _vsync;
    Engine::Runtime* _runtime = nullptr;
    Engine::Input::Pointer* _pointer = nullptr;
    Engine::Render::Renderer* _renderer = nullptr;  // owned by the runtime
    std::shared_ptr<Engine::Render::Window> _window;
    Engine::Render::FramePixels _lastFrame;
    SDL_FingerID _finger = 0;
    bool _fingerDown = false;
    double _frameStart = 0.0;  // seconds on the performance counter
    double _deadline = 0.0;
};

bool WindowPresentation::Open(Engine::Runtime& runtime, const Options& options,
                              std::string& error) {
    Engine::Render::WindowSettings settings;
    settings.offscreen = _offscreen;
    _window = Engine::Render::Window::Open(settings, error);
    if (!_window) return false;
    _runtime = &runtime;
    _keepFrames = !options.screenshot.empty();
    _fps = options.fps;
    _vsync = options.vsync;
    UpdateScreen();
    auto renderer = std::make_unique<Engine::Render::Renderer>(runtime, _window);
    if (!renderer->Init(error)) return false;
    _renderer = runtime.AddSystem(std::move(renderer));
    _pointer = runtime.GetSystem<Engine::Input::Pointer>();
    if (!_pointer) _pointer = runtime.AddSystem(std::make_unique<Engine::Input::Pointer>());
    _window->SetSwapInterval(SwapInterval());
    runtime.GetLog().Info(std::string("Renderer: ") +
                          (_window->IsEs() ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + ", " +
                          std::to_string(_window->Samples()) + "x multisampling, " +
                          std::to_string(runtime.GetScreen().width) + "x" +
                          std::to_string(runtime.GetScreen().height) + " pixels");
    _frameStart = _deadline = static_cast<double>(SDL_GetPerformanceCounter()) /
                              static_cast<double>(SDL_GetPerformanceFrequency());
    return true;
}

void WindowPresentation::UpdateScreen() {
    Engine::Screen& screen = _runtime->GetScreen();
    const glm::ivec2 drawable = _window->DrawableSize();
    const glm::ivec2 points = _window->WindowSize();
    screen.width = std::max(drawable.x, 1);
    screen.height = std::max(drawable.y, 1);
    screen.dpiScale = points.x > 0 ? static_cast<float>(drawable.x) / points.x : 1.0f;
}

glm::vec2 WindowPresentation::ToDrawable(float x, float y) const {
    const Engine::Screen& screen = _runtime->GetScreen();
    const glm::ivec2 points = _window->WindowSize();
    return {x * screen.width / std::max(points.x, 1), y * screen.height / std::max(points.y, 1)};
}

bool WindowPresentation::PumpEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    UpdateScreen();
                OnWindow(e);
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat)
                    Send(Engine::Input::AppEvent::Kind::Back);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
                OnMouse(e);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                OnFinger(e);
                break;
            default:
                break;
        }
    }
    return open;
}

void WindowPresentation::OnWindow(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            Send(Engine::Input::AppEvent::Kind::FocusLost);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            Send(Engine::Input::AppEvent::Kind::FocusGained);
            break;
        default:
            break;
    }
}

void WindowPresentation::OnMouse(const SDL_Event& e) {
    if (!_pointer) return;
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // a finger, already seen as one
        _pointer->QueueMove(
            ToDrawable(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    const glm::vec2 at = ToDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    if (e.type == SDL_MOUSEBUTTONDOWN)
        _pointer->QueuePress(at);
    else
        _pointer->QueueRelease(at);
}

// The first finger down is the pointer until it lifts; other fingers are ignored.
void WindowPresentation::OnFinger(const SDL_Event& e) {
    if (!_pointer) return;
    const Engine::Screen& screen = _runtime->GetScreen();
    const glm::vec2 at(e.tfinger.x * screen.width, e.tfinger.y * screen.height);
    if (e.type == SDL_FINGERDOWN) {
        if (_fingerDown) return;
        _fingerDown = true;
        _finger = e.tfinger.fingerId;
        _pointer->QueuePress(at);
        return;
    }
    if (!_fingerDown || e.tfinger.fingerId != _finger) return;
    if (e.type == SDL_FINGERMOTION) {
        _pointer->QueueMove(at);
        return;
    }
    _fingerDown = false;
    _pointer->QueueRelease(at);
}

float WindowPresentation::PaceFrame() {
    const Engine::Time& time = _runtime->GetTime();
    const int swapInterval = SwapInterval();
    const int targetFrameRate = _fps ? (*_fps > 0 ? *_fps : -1) : time.targetFrameRate;
    _window->SetSwapInterval(swapInterval);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
    // With vertical sync off, the target frame rate alone caps the loop. Frames keep to a
    // fixed beat (each deadline one period after the last), so millisecond sleeps do not add
    // up to a faster or slower rate; a loop that fell behind starts a new beat.
    if (_window->PacedByHost()) {
        _deadline = now();  // the browser calls the next frame on its refresh; never block it
    } else if (swapInterval <= 0 && targetFrameRate > 0) {
        const double period = 1.0 / targetFrameRate;
        _deadline = std::max(_deadline + period, now() - period);
        const double wait = _deadline - now();
        if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        while (now() < _deadline) SDL_Delay(0);
    } else {
        _deadline = now();
    }
    const double end = now();
    const double seconds = end - _frameStart;
    _frameStart = end;
    // A stall (a dragged window, a debugger) must not throw the game a huge frame.
    return static_cast<float>(std::min(seconds, static_cast<double>(time.maximumDeltaTime)));
}

void WindowPresentation::Present() {
    if (_keepFrames) _window->ReadPixels(_lastFrame);  // the back buffer is gone after a swap
    // Offscreen, nothing waits for a frame: unread, the queued GL work grows without end.
    else if (_offscreen) _window->Finish();
    _window->Swap();
}

bool WindowPresentation::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    // A run with --screenshot keeps every shown frame; a picture asked for between frames (a
    // scenario's) draws the current state again, since a swapped buffer holds nothing.
    if (!_keepFrames) {
        _renderer->Render();
        _window->ReadPixels(_lastFrame);
    }
    return _lastFrame.WritePng(file, error);
}

}  // namespace

std::unique_ptr<Presentation> CreateWindowPresentation(bool offscreen) {
    return std::make_unique<WindowPresentation>(offscreen);
}

}  // namespace App
