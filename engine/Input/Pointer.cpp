/*
 * Turns queued raw pointer events into one frame's state, rebuilding the flags, moves and event
 * list at each call while the held state and last positions carry over.
 */
#include "engine/Input/Pointer.h"

namespace Engine::Input {

void Pointer::ReadInput() {
    _pressedThisFrame = false;
    _releasedThisFrame = false;
    _moves.clear();
    for (const Event& e : _queue) {
        _position = e.position;
        _moves.push_back(e.position);
        switch (e.kind) {
            // A press and release queued for the same frame set both flags and leave _held false.
            case Kind::Press:
                _pressedThisFrame = true;
                _held = true;
                _pressPosition = e.position;
                break;
            case Kind::Release:
                _releasedThisFrame = true;
                _held = false;
                break;
            case Kind::Move:
                break;
        }
    }
    // Swapped, not moved: both lists keep their room from frame to frame.
    _events.swap(_queue);
    _queue.clear();
}

}  // namespace Engine::Input
