#pragma once

namespace Engine::Input {

// What the platform tells the game about its window, published on the runtime's broker
// between frames: the back key (Escape) and the window losing or regaining the player.
struct AppEvent {
    enum class Kind { Back, FocusLost, FocusGained };
    Kind kind;
};

}  // namespace Engine::Input
