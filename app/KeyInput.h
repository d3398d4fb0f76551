#pragma once
#include <SDL.h>

#include <vector>

#include "app/InputEvent.h"

namespace App {

// The keyboard and the game controllers as the game hears them: arrows and the d-pad move
// the focus, Tab and Shift+Tab step through it, Enter, the keypad's Enter and the pad's A
// act on it, Escape, the pad's B and Start are the back key. Controllers are opened as SDL
// announces them and closed when they go. Alt+Enter is left to the window (fullscreen).
class KeyInput {
public:
    KeyInput() = default;
    KeyInput(const KeyInput&) = delete;
    KeyInput& operator=(const KeyInput&) = delete;
    ~KeyInput();

    // Appends what the event means to the game; false when it is no key or pad event.
    bool Read(const SDL_Event& e, std::vector<InputEvent>& out);
    size_t OpenControllers() const { return _controllers.size(); }
    void CloseAll();

private:
    void OnKey(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out);
    void OnButton(Uint8 button, std::vector<InputEvent>& out);
    void Open(int deviceIndex);
    void Close(SDL_JoystickID id);

    std::vector<SDL_GameController*> _controllers;
};

}  // namespace App
