/*
 * Gathers a run into a Replay in memory, frame by frame, and writes it once at the end. AfterFrame
 * has to see the frames in rising order, since events and checks are appended as they come and
 * reading the replay back requires that order. Finish adds the frame count and the closing state
 * before it hands everything to ReplayFile.
 */
#include "app/ReplayRecorder.h"

#include <algorithm>

#include "app/ReplayFile.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/Pointer.h"
#include "engine/UI/KeyboardFocus.h"

namespace App {

ReplayRecorder::ReplayRecorder(Engine::Runtime& runtime, Replay header)
    : _runtime(runtime),
      _pointer(runtime.GetSystem<Engine::Input::Pointer>()),
      _focus(runtime.GetSystem<Engine::UI::KeyboardFocus>()),
      _checksum(runtime),
      _replay(std::move(header)) {}

// Pointer and key events in the delivered list are passed over because both are taken from the
// systems that handled them; keeping them here too would record them twice. The key cast needs
// NavKey and the kinds from Up on to share one order.
void ReplayRecorder::AfterFrame(long frame, const std::vector<InputEvent>& delivered) {
    for (const InputEvent& e : delivered)
        if (!e.IsPointer() && !e.IsKey()) _replay.events.push_back({frame, e});
    // Keys are read where they were handled, so a scenario's keys are kept like the window's.
    if (_focus)
        for (Engine::Input::NavKey key : _focus->KeysThisFrame())
            _replay.events.push_back(
                {frame,
                 {static_cast<InputEvent::Kind>(static_cast<int>(InputEvent::Kind::Up) +
                                                static_cast<int>(key))}});
    if (_pointer) {
        const Engine::Screen& screen = _runtime.GetScreen();
        // At least 1, so a screen without a size cannot divide by zero; x 960 on a width of 1920
        // is stored as 0.5.
        const double w = std::max(screen.width, 1), h = std::max(screen.height, 1);
        using Kind = Engine::Input::Pointer::Kind;
        for (const auto& e : _pointer->EventsThisFrame()) {
            const InputEvent::Kind kind = e.kind == Kind::Press  ? InputEvent::Kind::Press
                                          : e.kind == Kind::Move ? InputEvent::Kind::Move
                                                                 : InputEvent::Kind::Release;
            _replay.events.push_back({frame, {kind, e.position.x / w, e.position.y / h}});
        }
    }
    if (frame % Replay::kCheckEvery == 0) _replay.checks.push_back({frame, _checksum.Compute()});
}

bool ReplayRecorder::Finish(long frames, const std::filesystem::path& file, std::string& error) {
    _replay.frames = frames;
    _replay.state = _checksum.Compute();
    return ReplayFile::Write(file, _replay, error);
}

}  // namespace App
