#pragma once
#include <cstdint>
#include <string>

#include "app/FrameWatcher.h"
#include "app/Replay.h"
#include "app/StateChecksum.h"

namespace Engine {
class Runtime;
}

namespace App {

// Plays a replay back: each fixed frame gets the events recorded for it (what the platform
// queued is dropped), and every check is compared as its frame ends. Stops at the first
// state that differs, or after the last recorded frame.
class ReplayPlayer : public FrameWatcher {
public:
    ReplayPlayer(Engine::Runtime& runtime, const Replay& replay);

    void BeforeFrame(long frame, std::vector<InputEvent>& input) override;
    void AfterFrame(long frame, const std::vector<InputEvent>& delivered) override;
    bool Done() const override { return _diverged || _frames >= _replay.frames; }

    // After the run, `frames` frames played: the one line to print, and the exit code (0
    // matched, 3 diverged).
    int Finish(long frames, std::string& line);

private:
    void Diverge(long frame, uint64_t expected, uint64_t got);

    const Replay& _replay;
    StateChecksum _checksum;
    size_t _nextEvent = 0;
    size_t _nextCheck = 0;
    long _frames = 0;
    int _matched = 0;
    bool _diverged = false;
    std::string _divergence;
};

}  // namespace App
