/*
 * Runs one frame per call in a fixed order: end checks, script command, window events, time step,
 * runtime step, picture. Leaving early with false skips the frame count and EndFrame, so only
 * completed frames are counted and timed.
 */
#include "app/FrameLoop.h"

#include "app/CommandLine.h"
#include "app/FrameStats.h"
#include "app/Presentation.h"
#include "app/ScriptRunner.h"
#include "engine/Core/Runtime.h"

namespace App {

FrameLoop::FrameLoop(const Options& options, Engine::Runtime& runtime, Presentation* presentation,
                     bool interactive, ScriptRunner& script, FrameStats& stats, const std::atomic<bool>& interrupted)
    : _options(options),
      _runtime(runtime),
      _presentation(presentation),
      _script(script),
      _stats(stats),
      _interrupted(interrupted),
      _scripted(!options.script.empty()),
      _interactive(presentation && interactive),
      _bounded(options.frames || options.seconds) {}

bool FrameLoop::BoundReached() const {
    if (_interrupted) return true;
    if (_options.frames && _frames >= *_options.frames) return true;
    // Game time is a sum of rounded steps, so 0.9999995 s already meets a bound of 1 s rather than
    // costing one more frame.
    if (_options.seconds && _runtime.GetTime().time + 1e-6 >= *_options.seconds) return true;
    return false;
}

// A window's frames last as long as the wall clock says; a run without one steps by the
// target frame rate, else 60 frames a second.
float FrameLoop::FrameSeconds() {
    if (_interactive) return _presentation->PaceFrame();
    const int target = _runtime.GetTime().targetFrameRate;
    return target > 0 ? 1.0f / static_cast<float>(target) : 1.0f / 60.0f;
}

bool FrameLoop::Frame() {
    if (_runtime.QuitRequested() || BoundReached()) return false;
    _stats.BeginFrame();
    if (_scripted) {
        _script.BeforeFrame(_runtime, _presentation);
        if (_script.ExitCode() != 0) return false;
        // With a frame or time bound set, a finished script leaves the run going until that bound;
        // without one, the script's end is the run's end.
        if (_script.Finished() && !_bounded) return false;
    }
    // Events are pumped before the step, so input reaches the frame about to run.
    if (_presentation && !_presentation->PumpEvents()) return false;
    const float dt = FrameSeconds();
    _stats.BeginStep();
    _runtime.Step(dt);
    _stats.EndStep();
    if (_presentation) _presentation->Present();
    ++_frames;
    _stats.EndFrame();
    return true;
}

}  // namespace App
