#include <SDL.h>

#include <algorithm>
#include <optional>

#include "app/CommandLine.h"
#include "app/FrameClock.h"
#include "app/Presentation.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/Pointer.h"
#include "engine/Platform/SafeArea.h"
#include "engine/Platform/TouchCancel.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Window.h"

namespace App {

namespace {

double CounterSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// The game in an SDL window (or SDL's offscreen driver): events in, frames out, and the wall
// clock the loop keeps pace with.
class WindowPresentation : public Presentation, public FrameClock {
public:
    explicit WindowPresentation(bool offscreen) : _offscreen(offscreen) {}

    bool Open(Engine::Runtime& runtime, const Options& options, std::string& error) override;
    bool PumpEvents(std::vector<InputEvent>& input) override;
    FrameClock* Clock() override { return _offscreen ? nullptr : this; }
    double Seconds() override { return CounterSeconds(); }
    void WaitForNextFrame() override;
    void Present() override;
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) override;

private:
    using Kind = InputEvent::Kind;
    void UpdateScreen();
    // Asks for the swap interval the run wants; true when swaps wait for the display.
    bool KeepSwapInterval();
    // Seconds between passes when no swap waits for the display; 0: no cap.
    double CapPeriod(bool synced) const;
    int SwapInterval() const { return _vsync ? (*_vsync ? 1 : 0) : _runtime->GetTime().vSyncCount; }
    // Window points to fractions of the window.
    InputEvent At(Kind kind, float x, float y) const;
    void OnMouse(const SDL_Event& e);
    void OnFinger(const SDL_Event& e);
    void OnCancel(long long finger);
    void OnWindow(const SDL_Event& e);
    void Send(Kind kind) { _input->push_back({kind}); }

    bool _offscreen;
    bool _keepFrames = false;
    std::optional<int> _fps;  // from the command line, over the game's settings
    std::optional<bool> _vsync;
    Engine::Runtime* _runtime = nullptr;
    std::vector<InputEvent>* _input = nullptr;      // during PumpEvents
    Engine::Render::Renderer* _renderer = nullptr;  // owned by the runtime
    std::shared_ptr<Engine::Render::Window> _window;
    Engine::Render::FramePixels _lastFrame;
    SDL_FingerID _finger = 0;
    bool _fingerDown = false;
    double _deadline = 0.0;   // seconds on the performance counter
    bool _presented = false;  // this pass swapped
    bool _refusalSaid = false;
};

bool WindowPresentation::Open(Engine::Runtime& runtime, const Options& options,
                              std::string& error) {
    Engine::Render::WindowSettings settings;
    settings.offscreen = _offscreen;
    if (options.screenWidth) settings.width = *options.screenWidth;
    if (options.screenHeight) settings.height = *options.screenHeight;
    if (options.samples) settings.samples = *options.samples;
    _window = Engine::Render::Window::Open(settings, error);
    if (!_window) return false;
    _runtime = &runtime;
    _keepFrames = !options.screenshot.empty();
    _fps = options.fps;
    _vsync = options.vsync;
    if (options.safeArea) {
        const auto& e = *options.safeArea;
        Engine::Platform::SafeArea::Set({e[0], e[1], e[2], e[3]});
    }
    UpdateScreen();
    auto renderer = std::make_unique<Engine::Render::Renderer>(runtime, _window);
    if (!renderer->Init(error)) return false;
    _renderer = runtime.AddSystem(std::move(renderer));
    if (options.viewScale) _renderer->View().Choose(*options.viewScale);
    if (!runtime.GetSystem<Engine::Input::Pointer>())
        runtime.AddSystem(std::make_unique<Engine::Input::Pointer>());
    KeepSwapInterval();
    runtime.GetLog().Info(std::string("Renderer: ") +
                          (_window->IsEs() ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + ", " +
                          std::to_string(_window->Samples()) + "x multisampling, " +
                          std::to_string(runtime.GetScreen().width) + "x" +
                          std::to_string(runtime.GetScreen().height) + " pixels");
    _deadline = CounterSeconds();
    return true;
}

void WindowPresentation::UpdateScreen() {
    Engine::Screen& screen = _runtime->GetScreen();
    const glm::ivec2 drawable = _window->DrawableSize();
    const glm::ivec2 points = _window->WindowSize();
    screen.width = std::max(drawable.x, 1);
    screen.height = std::max(drawable.y, 1);
    screen.dpiScale = points.x > 0 ? static_cast<float>(drawable.x) / points.x : 1.0f;
    // Insets come in points; a sliver is left for the UI however large they are.
    const glm::ivec4 insets =
        glm::ivec4(glm::vec4(Engine::Platform::SafeArea::Insets()) * screen.dpiScale);
    screen.safeTop = std::min(insets.x, screen.height / 3);
    screen.safeRight = std::min(insets.y, screen.width / 3);
    screen.safeBottom = std::min(insets.z, screen.height / 3);
    screen.safeLeft = std::min(insets.w, screen.width / 3);
}

InputEvent WindowPresentation::At(Kind kind, float x, float y) const {
    const glm::ivec2 points = _window->WindowSize();
    return {kind, static_cast<double>(x) / std::max(points.x, 1),
            static_cast<double>(y) / std::max(points.y, 1)};
}

bool WindowPresentation::PumpEvents(std::vector<InputEvent>& input) {
    _input = &input;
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
                // What the window showed may be gone: the next drawn pass draws it again.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    _renderer->Redraw();
                OnWindow(e);
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) Send(Kind::Back);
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
    for (long long finger : Engine::Platform::TouchCancel::Take()) OnCancel(finger);
    if (Engine::Platform::SafeArea::TakeChange()) UpdateScreen();
    _input = nullptr;
    return open;
}

void WindowPresentation::OnWindow(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            Send(Kind::FocusLost);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            Send(Kind::FocusGained);
            break;
        default:
            break;
    }
}

void WindowPresentation::OnMouse(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // a finger, already seen as one
        _input->push_back(
            At(Kind::Move, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    const Kind kind = e.type == SDL_MOUSEBUTTONDOWN ? Kind::Press : Kind::Release;
    _input->push_back(At(kind, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
}

// The first finger down is the pointer until it lifts; other fingers are ignored.
void WindowPresentation::OnFinger(const SDL_Event& e) {
    // Touch positions come as fractions of the window already.
    auto at = [&](Kind kind) {
        return InputEvent{kind, static_cast<double>(e.tfinger.x), static_cast<double>(e.tfinger.y)};
    };
    if (e.type == SDL_FINGERDOWN) {
        if (_fingerDown) return;
        _fingerDown = true;
        _finger = e.tfinger.fingerId;
        _input->push_back(at(Kind::Press));
        return;
    }
    if (!_fingerDown || e.tfinger.fingerId != _finger) return;
    if (e.type == SDL_FINGERMOTION) {
        _input->push_back(at(Kind::Move));
        return;
    }
    _fingerDown = false;
    _input->push_back(at(Kind::Release));
}

// A drag the browser took back ends as a release outside every target: a part being dragged
// goes back where it came from rather than landing where the finger was.
void WindowPresentation::OnCancel(long long finger) {
    if (!_fingerDown || static_cast<long long>(_finger) != finger) return;
    _fingerDown = false;
    _input->push_back(InputEvent{Kind::Release, -1.0, -1.0});
}

bool WindowPresentation::KeepSwapInterval() {
    const int swapInterval = SwapInterval();
    const bool synced = _window->SetSwapInterval(swapInterval) && swapInterval > 0;
    if (swapInterval > 0 && !synced && !_refusalSaid) {
        _refusalSaid = true;
        _runtime->GetLog().Warning(std::string("Vertical sync: the display refused it (") +
                                   SDL_GetError() +
                                   "); the frame-rate cap paces the frames instead");
    }
    return synced;
}

double WindowPresentation::CapPeriod(bool synced) const {
    // In sync but nothing swapped (nothing new to show): one refresh, as a swap would wait.
    if (synced) return 1.0 / _window->RefreshRate();
    const int targetFrameRate =
        _fps ? (*_fps > 0 ? *_fps : -1) : _runtime->GetTime().targetFrameRate;
    if (targetFrameRate > 0) return 1.0 / targetFrameRate;
    // Vertical sync asked for and refused, and no rate given: the common display's refresh.
    return SwapInterval() > 0 ? 1.0 / 60.0 : 0.0;
}

void WindowPresentation::WaitForNextFrame() {
    const bool synced = KeepSwapInterval();
    const bool swapWaited = synced && _presented;
    _presented = false;
    // Without a swap that waits for the display, the cap paces the passes. Draws keep to a
    // fixed beat (each deadline one period after the last), so millisecond sleeps do not add
    // up to a faster or slower rate; a loop that fell behind starts a new beat. Game time
    // does not follow this: the frame loop runs fixed frames as the wall clock asks.
    const double period = swapWaited ? 0.0 : CapPeriod(synced);
    if (_window->PacedByHost()) {
        _deadline = CounterSeconds();  // the browser calls the next pass on its refresh
    } else if (period > 0.0) {
        _deadline = std::max(_deadline + period, CounterSeconds() - period);
        const double wait = _deadline - CounterSeconds();
        if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        while (CounterSeconds() < _deadline) SDL_Delay(0);
    } else {
        _deadline = CounterSeconds();
    }
}

void WindowPresentation::Present() {
    _presented = true;
    if (_keepFrames) _window->ReadPixels(_lastFrame);  // the back buffer is gone after a swap
    // Offscreen, nothing waits for a frame: unread, the queued GL work grows without end.
    else if (_offscreen)
        _window->Finish();
    _window->Swap();
}

bool WindowPresentation::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    // A run with --screenshot keeps every shown frame; a picture asked for between frames (a
    // scenario's) draws the current state again, since a swapped buffer holds nothing.
    if (!_keepFrames) {
        _renderer->Redraw();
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
