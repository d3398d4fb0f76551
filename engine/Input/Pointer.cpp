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
    _events = std::move(_queue);
    _queue.clear();
}

}  // namespace Engine::Input
