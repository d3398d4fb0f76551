#pragma once

namespace App {

// One thing the player did, as the platform saw it, waiting for the next fixed frame: the
// primary pointer (press, move, release) or an app event (Escape, focus lost or regained).
// Pointer positions are fractions of the screen (0..1 from the top left), so a replay made
// in one window size plays back in another.
struct InputEvent {
    enum class Kind { Press, Move, Release, Back, FocusLost, FocusGained };
    Kind kind;
    double x = 0.0;
    double y = 0.0;

    bool IsPointer() const {
        return kind == Kind::Press || kind == Kind::Move || kind == Kind::Release;
    }
};

}  // namespace App
