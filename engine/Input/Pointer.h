#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Core/RuntimeSystem.h"

namespace Engine::Input {

// The primary pointer: mouse button 0, or a finger (touch reported as button 0). Platform
// events and scenarios queue raw presses, moves and releases; at the input step of each
// frame they become this frame's state. Screen pixels, origin at the top left.
class Pointer : public RuntimeSystem {
public:
    enum class Kind { Press, Move, Release };
    struct Event {
        Kind kind;
        glm::vec2 position;
    };

    void QueuePress(glm::vec2 screen) { _queue.push_back({Kind::Press, screen}); }
    void QueueMove(glm::vec2 screen) { _queue.push_back({Kind::Move, screen}); }
    void QueueRelease(glm::vec2 screen) { _queue.push_back({Kind::Release, screen}); }

    bool PressedThisFrame() const { return _pressedThisFrame; }
    bool ReleasedThisFrame() const { return _releasedThisFrame; }
    bool Held() const { return _held; }
    glm::vec2 Position() const { return _position; }
    // Where the button went down last (drag start).
    glm::vec2 PressPosition() const { return _pressPosition; }
    // The positions this frame's events went through, in order (a drag may move several times).
    const std::vector<glm::vec2>& MovesThisFrame() const { return _moves; }
    // This frame's events in the order they came (the UI tells a quick tap from a re-press).
    const std::vector<Event>& EventsThisFrame() const { return _events; }

    void ReadInput() override;

private:
    std::vector<Event> _queue;
    std::vector<Event> _events;
    std::vector<glm::vec2> _moves;
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;
    bool _held = false;
    glm::vec2 _position{0.0f};
    glm::vec2 _pressPosition{0.0f};
};

}  // namespace Engine::Input
