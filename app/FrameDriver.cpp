#include "app/FrameDriver.h"

#include <algorithm>
#include <cmath>

#include "app/FrameClock.h"
#include "app/FrameStats.h"
#include "app/FrameWatcher.h"
#include "app/Presentation.h"
#include "app/ScriptRunner.h"
#include "engine/Audio/Mixer.h"
#include "engine/Core/DrawnPoses.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/AppEvent.h"
#include "engine/Input/Pointer.h"
#include "engine/Render/Renderer.h"

namespace App {

FrameDriver::FrameDriver(Engine::Runtime& runtime, Presentation* presentation, FrameClock* clock)
    : _runtime(runtime),
      _presentation(presentation),
      _clock(clock),
      _pointer(runtime.GetSystem<Engine::Input::Pointer>()),
      _mixer(Engine::Audio::Mixer::Of(runtime)) {}

float FrameDriver::FrameSeconds() const {
    const int target = _runtime.GetTime().targetFrameRate;
    return target > 0 ? 1.0f / static_cast<float>(target) : 1.0f / 60.0f;
}

bool FrameDriver::Over() const {
    if (_closed || _scriptEnded || _runtime.QuitRequested()) return true;
    if (_interrupted && _interrupted()) return true;
    if (_watcher && _watcher->Done()) return true;
    if (_maxFrames && _frames >= *_maxFrames) return true;
    if (_maxSeconds && _runtime.GetTime().time + 1e-6 >= *_maxSeconds) return true;
    return false;
}

bool FrameDriver::Tick() {
    if (Over()) return false;
    if (_presentation && !_presentation->PumpEvents(_pending)) {
        _closed = true;
        return false;
    }
    const int due = FramesDue();
    int ran = 0;
    for (; ran < due; ++ran)
        if (!RunFixedFrame()) break;
    if (_presentation) Draw(ran > 0);
    return !Over();
}

void FrameDriver::Draw(bool ranFrames) {
    // Between fixed frames only bodies on their way between physics steps change, and what
    // the window showed may have been lost (exposed, resized).
    const Engine::Render::Renderer* shown = DrawnRenderer();
    if (!ranFrames && !_moving && !(shown && shown->RedrawAsked())) {
        ++_unchanged;
        if (_stats) _stats->Unchanged();
        return;
    }
    const double frame = FrameSeconds();
    const float fraction =
        _clock ? static_cast<float>(std::clamp(_accumulator / frame, 0.0, 1.0)) : 1.0f;
    if (_stats) _stats->BeginRender();
    _runtime.Render(fraction);
    _moving = !Engine::DrawnPoses::Of(_runtime).Empty();
    const Engine::Render::Renderer* r = shown;
    if (r && r->LastFrame().unchanged) {
        ++_unchanged;
        if (_stats) _stats->Unchanged();
        return;
    }
    if (_stats)
        _stats->EndRender(r ? r->LastFrame().drawCalls : 0, r ? r->LastFrame().uiDrawCalls : 0);
    if (_stats) _stats->BeginSwap();
    _presentation->Present();
    if (_stats) _stats->EndSwap();
    ++_drawn;
}

const Engine::Render::Renderer* FrameDriver::DrawnRenderer() {
    if (!_renderer) _renderer = _runtime.GetSystem<Engine::Render::Renderer>();
    return _renderer;
}

int FrameDriver::FramesDue() {
    if (!_clock) return 1;
    const double now = _clock->Seconds();
    if (!_started) {
        // The first pass runs a frame at once: the boot scene starts without waiting.
        _started = true;
        _lastClock = now;
        return 1;
    }
    _accumulator += std::max(0.0, now - _lastClock);
    _lastClock = now;
    const double frame = FrameSeconds();
    const int cap = std::max(1, static_cast<int>(kMaxCatchUpSeconds / frame));
    // A frame's length is single precision: a pass of exactly three frames may fall short of
    // them by a rounding error, which must not leave one for the next pass.
    const int due = static_cast<int>(std::floor((_accumulator + 1e-6) / frame));
    if (due > cap) {
        // Behind by more than the cap (a dragged window, a debugger): the rest is let go
        // rather than run later in a burst that only makes the next pass later still.
        _accumulator = 0.0;
        return cap;
    }
    _accumulator = std::max(0.0, _accumulator - due * frame);
    return due;
}

bool FrameDriver::RunFixedFrame() {
    if (Over()) return false;
    if (_script) {
        _script->BeforeFrame(_runtime, _presentation);
        const bool bounded = _maxFrames || _maxSeconds;
        if (_script->ExitCode() != 0 || (_script->Finished() && !bounded)) {
            _scriptEnded = true;
            return false;
        }
    }
    const long frame = _frames + 1;
    std::vector<InputEvent> input = std::move(_pending);
    _pending.clear();
    if (_watcher) _watcher->BeforeFrame(frame, input);
    for (const InputEvent& e : input) Deliver(e);
    if (_stats) _stats->BeginStep();
    _runtime.Advance(FrameSeconds());
    if (_stats) _stats->EndStep();
    // Without a clock, a mix written to a file (the disk driver) keeps to game time.
    if (_mixer && !_clock) _mixer->WaitForMix();
    _frames = frame;
    if (_watcher) _watcher->AfterFrame(frame, input);
    return true;
}

void FrameDriver::Deliver(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    using AppKind = Engine::Input::AppEvent::Kind;
    if (event.IsPointer()) {
        Engine::Input::Pointer* pointer = _pointer;
        if (!pointer) return;
        const Engine::Screen& screen = _runtime.GetScreen();
        const glm::vec2 at(static_cast<float>(event.x * screen.width),
                           static_cast<float>(event.y * screen.height));
        if (event.kind == Kind::Press)
            pointer->QueuePress(at);
        else if (event.kind == Kind::Move)
            pointer->QueueMove(at);
        else
            pointer->QueueRelease(at);
        return;
    }
    const AppKind kind = event.kind == Kind::Back        ? AppKind::Back
                         : event.kind == Kind::FocusLost ? AppKind::FocusLost
                                                         : AppKind::FocusGained;
    _runtime.Broker().Publish(Engine::Input::AppEvent{kind});
}

}  // namespace App
