/*
 * Turns SDL keyboard and controller events into InputEvents, appended to a list the caller owns.
 * Read sorts each event by type: presses go to the two mapping methods, arrivals and removals of
 * devices to Open and Close. Those two keep the list of open controller handles, which CloseAll
 * empties, at the latest from the destructor.
 */
#include "app/KeyInput.h"

#include <algorithm>

namespace App {

using Kind = InputEvent::Kind;

KeyInput::~KeyInput() {
    CloseAll();
}

// Clearing the list lets the destructor follow an explicit call without closing a handle twice.
void KeyInput::CloseAll() {
    for (SDL_GameController* c : _controllers) SDL_GameControllerClose(c);
    _controllers.clear();
}

// True speaks of the event's type, not of the list: an unmapped key or a held Escape returns true
// and appends nothing.
bool KeyInput::Read(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_KEYDOWN:
            OnKey(e.key, out);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL gives a device index in `which` for an arrival, but an instance id for a
            // removal, so Open and Close take different arguments.
            Open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            OnButton(e.cbutton.button, out);
            return true;
        default:
            return false;
    }
}

void KeyInput::OnKey(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out) {
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
            // Held down, it would open and close the pause popup over and over.
            if (!key.repeat) out.push_back({Kind::Back});
            break;
        case SDLK_UP:
            out.push_back({Kind::Up});
            break;
        case SDLK_DOWN:
            out.push_back({Kind::Down});
            break;
        case SDLK_LEFT:
            out.push_back({Kind::Left});
            break;
        case SDLK_RIGHT:
            out.push_back({Kind::Right});
            break;
        case SDLK_TAB:
            out.push_back({shift ? Kind::Previous : Kind::Next});
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            // A held key confirms once, while held arrows and Tab go on moving the focus.
            if (!alt && !key.repeat) out.push_back({Kind::Confirm});
            break;
        default:
            break;
    }
}

void KeyInput::OnButton(Uint8 button, std::vector<InputEvent>& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out.push_back({Kind::Up});
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out.push_back({Kind::Down});
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out.push_back({Kind::Left});
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out.push_back({Kind::Right});
            break;
        case SDL_CONTROLLER_BUTTON_A:
            out.push_back({Kind::Confirm});
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            out.push_back({Kind::Back});
            break;
        default:
            break;
    }
}

void KeyInput::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A device announced twice must be listed once: Close drops a single entry, so a second would
    // stay behind with a handle to a device that has gone.
    for (SDL_GameController* c : _controllers)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) _controllers.push_back(c);
}

void KeyInput::Close(SDL_JoystickID id) {
    // Matched by instance id, because device indices shift as controllers come and go.
    auto it = std::find_if(_controllers.begin(), _controllers.end(), [id](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
    });
    if (it == _controllers.end()) return;
    SDL_GameControllerClose(*it);
    _controllers.erase(it);
}

}  // namespace App
