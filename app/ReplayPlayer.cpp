/*
 * Feeds a recording into a run and compares state hashes on the way. Two cursors, one over events
 * and one over checks, only move forward, so BeforeFrame and AfterFrame must be called in turn
 * with rising frame numbers, and Finish once at the end. The first difference sets the divergence
 * text, which Finish then reports.
 */
#include "app/ReplayPlayer.h"

#include "app/Hash64.h"

namespace App {

ReplayPlayer::ReplayPlayer(Engine::Runtime& runtime, const Replay& replay)
    : _replay(replay), _checksum(runtime) {}

void ReplayPlayer::BeforeFrame(long frame, std::vector<InputEvent>& input) {
    input.clear();
    const auto& events = _replay.events;
    // Takes all events due by this frame, in recorded order; the cursor keeps them from being
    // delivered twice.
    while (_nextEvent < events.size() && events[_nextEvent].frame <= frame)
        input.push_back(events[_nextEvent++].input);
}

void ReplayPlayer::AfterFrame(long frame, const std::vector<InputEvent>&) {
    _frames = frame;
    const auto& checks = _replay.checks;
    // The checksum is computed only on frames that have a check.
    if (_nextCheck >= checks.size() || checks[_nextCheck].frame != frame) return;
    const uint64_t expected = checks[_nextCheck++].state;
    const uint64_t got = _checksum.Compute();
    if (got == expected)
        ++_matched;
    else
        Diverge(frame, expected, got);
}

void ReplayPlayer::Diverge(long frame, uint64_t expected, uint64_t got) {
    _diverged = true;
    _divergence = "Replay: diverged at frame " + std::to_string(frame) + " (expected " +
                  Hash64::Hex(expected) + ", got " + Hash64::Hex(got) + ")";
}

int ReplayPlayer::Finish(long frames, std::string& line) {
    // The run ended before the recording did (the game quit early): that is where it parted.
    if (!_diverged) {
        // The final state is compared apart from the checks, and counts as one more match: a good
        // 29-frame replay has no periodic check and reports 1.
        const uint64_t got = _checksum.Compute();
        if (frames != _replay.frames || got != _replay.state)
            Diverge(frames, _replay.state, got);
        else
            ++_matched;
    }
    if (_diverged) {
        line = _divergence;
        return 3;
    }
    line = "Replay: " + std::to_string(frames) + " frames, " + std::to_string(_matched) +
           " checks matched, state " + Hash64::Hex(_replay.state);
    return 0;
}

}  // namespace App
