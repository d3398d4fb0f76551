#pragma once

namespace App {

// One thing the player did, as the platform saw it, waiting for the next fixed frame: the
// primary pointer (press, move, release), an app event (Escape, focus lost or regained) or a
// key that moves the keyboard focus (arrows, Tab, Enter, or the gamepad's d-pad and A).
// Pointer positions are fractions of the screen (0..1 from the top left), so a replay made
// in one window size plays back in another.
struct InputEvent {
    enum class Kind {
        Press,
        Move,
        Release,
        Back,
        FocusLost,
        FocusGained,
        Up,
        Down,
        Left,
        Right,
        Next,
        Previous,
        Confirm
    };
    Kind kind;
    double x = 0.0;
    double y = 0.0;

    bool IsPointer() const {
        return kind == Kind::Press || kind == Kind::Move || kind == Kind::Release;
    }
    bool IsKey() const { return kind >= Kind::Up; }
};

}  // namespace App
