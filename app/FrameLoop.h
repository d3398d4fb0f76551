#pragma once
#include <atomic>

namespace Engine {
class Runtime;
}

namespace App {

struct Options;
class Presentation;
class ScriptRunner;
class FrameStats;

// One frame of a run: the script's next command, events, pacing, the runtime's step and the
// picture. The platform's loop calls it (a plain loop on the desktop, the browser's animation
// frame on the web) until it says the run is over.
class FrameLoop {
public:
    FrameLoop(const Options& options, Engine::Runtime& runtime, Presentation* presentation,
              bool interactive, ScriptRunner& script, FrameStats& stats, const std::atomic<bool>& interrupted);
    // Runs one frame; false (and nothing run) once the run is over.
    bool Frame();

private:
    bool BoundReached() const;
    float FrameSeconds();

    const Options& _options;
    Engine::Runtime& _runtime;
    Presentation* _presentation;
    ScriptRunner& _script;
    FrameStats& _stats;
    const std::atomic<bool>& _interrupted;
    bool _scripted;
    bool _interactive;
    bool _bounded;
    long _frames = 0;
};

}  // namespace App
