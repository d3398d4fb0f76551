#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "app/InputEvent.h"

namespace Engine {
class Runtime;
namespace Audio {
class Mixer;
}
namespace Input {
class Pointer;
}
namespace Render {
class Renderer;
}
}  // namespace Engine

namespace App {

class FrameClock;
class FrameStats;
class FrameWatcher;
class Presentation;
class ScriptRunner;

// One pass of the game loop, the same on every platform: the desktop calls Tick in a loop
// (and waits for the frame-rate cap between calls), a browser from its animation callback.
// Game time only ever moves in fixed frames (the level's target frame rate); with a clock,
// a pass runs as many of them as the wall clock asks (a stall catches up at most
// kMaxCatchUpSeconds) and draws the latest once, so pacing changes how often a frame is
// drawn, never what happens in the game. Without a clock (headless, offscreen) each pass runs
// one frame, as fast as the machine goes. What the player did reaches the game at the start
// of the next fixed frame, in order. A pass draws the moment the wall clock has reached
// between the last two fixed frames (moving bodies interpolated), and draws nothing when
// there is nothing new to show: no fixed frame ran and nothing moves between frames, or the
// renderer found the picture unchanged.
class FrameDriver {
public:
    static constexpr double kMaxCatchUpSeconds = 0.25;

    FrameDriver(Engine::Runtime& runtime, Presentation* presentation, FrameClock* clock);

    void SetScript(ScriptRunner* script) { _script = script; }
    void SetWatcher(FrameWatcher* watcher) { _watcher = watcher; }
    void SetStats(FrameStats* stats) { _stats = stats; }
    // The run ends after this many fixed frames, or this much game time.
    void SetBounds(std::optional<long> frames, std::optional<double> seconds) {
        _maxFrames = frames;
        _maxSeconds = seconds;
    }
    // Asked between frames: true ends the run (a signal, say).
    void SetInterrupted(std::function<bool()> interrupted) {
        _interrupted = std::move(interrupted);
    }

    // Events in, fixed frames as due, the latest drawn. False once the run is over.
    bool Tick();
    // Passes that drew a new picture, and passes that showed nothing new, so far.
    long Drawn() const { return _drawn; }
    long Unchanged() const { return _unchanged; }
    // Fixed frames run so far.
    long Frames() const { return _frames; }
    // The length of one fixed frame now: 1 / the target frame rate, else 1/60 s.
    float FrameSeconds() const;
    bool Over() const;

private:
    int FramesDue();
    // Renders the pass's moment and shows it, unless nothing new would be shown.
    void Draw(bool ranFrames);
    // Runs one fixed frame; false when the script or the run ended before it.
    bool RunFixedFrame();
    void Deliver(const InputEvent& event);
    // The renderer's figures of the frame just drawn, for the frame stats; null without one.
    const Engine::Render::Renderer* DrawnRenderer();

    Engine::Runtime& _runtime;
    Presentation* _presentation;
    FrameClock* _clock;
    Engine::Input::Pointer* _pointer;  // the runtime's, resolved once
    Engine::Audio::Mixer* _mixer;      // the same
    ScriptRunner* _script = nullptr;
    FrameWatcher* _watcher = nullptr;
    FrameStats* _stats = nullptr;
    Engine::Render::Renderer* _renderer = nullptr;  // looked up when the stats first ask
    std::optional<long> _maxFrames;
    std::optional<double> _maxSeconds;
    std::function<bool()> _interrupted;
    std::vector<InputEvent> _pending;
    long _frames = 0;
    long _drawn = 0;
    long _unchanged = 0;
    bool _moving = false;  // the last drawn moment had bodies between steps
    bool _closed = false;
    bool _scriptEnded = false;
    bool _started = false;
    double _lastClock = 0.0;
    double _accumulator = 0.0;
};

}  // namespace App
