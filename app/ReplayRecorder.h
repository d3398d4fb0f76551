#pragma once
#include <filesystem>
#include <string>

#include "app/FrameWatcher.h"
#include "app/Replay.h"
#include "app/StateChecksum.h"

namespace Engine {
class Runtime;
namespace Input {
class Pointer;
}
namespace UI {
class KeyboardFocus;
}
}  // namespace Engine

namespace App {

// Writes down a run as it plays: each frame's app events (as the platform gave them) and
// pointer events (as the pointer took them, from the window or a scenario alike, in
// fractions of the screen), and a state check every Replay::kCheckEvery frames. Finish
// writes the file.
class ReplayRecorder : public FrameWatcher {
public:
    // `header` holds the start: versions, seed, progress, screen, options.
    ReplayRecorder(Engine::Runtime& runtime, Replay header);

    void BeforeFrame(long, std::vector<InputEvent>&) override {}
    void AfterFrame(long frame, const std::vector<InputEvent>& delivered) override;
    bool Done() const override { return false; }

    // Closes the recording after `frames` frames and writes it; false with `error` otherwise.
    bool Finish(long frames, const std::filesystem::path& file, std::string& error);

private:
    Engine::Runtime& _runtime;
    Engine::Input::Pointer* _pointer;
    Engine::UI::KeyboardFocus* _focus;
    StateChecksum _checksum;
    Replay _replay;
};

}  // namespace App
