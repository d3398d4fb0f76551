#include <SDL.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/KeyInput.h"

// Keys and game controller buttons as the game hears them. The controller is SDL's virtual
// joystick; SDL also looks for real ones, so that part runs in a private mount namespace with
// an empty /dev/input, and no input device of the machine is opened.
namespace KeyInputTests {

using App::InputEvent;
using App::KeyInput;
using Kind = InputEvent::Kind;

std::vector<Kind> Kinds(const std::vector<InputEvent>& events) {
    std::vector<Kind> out;
    for (const InputEvent& e : events) out.push_back(e.kind);
    return out;
}

struct KeyCase {
    SDL_Keycode key;
    Uint16 mod;
    Uint8 repeat;
    std::vector<Kind> heard;
};

TEST(KeyInputTest, KeysMoveActOrGoBack) {
    const KeyCase cases[] = {
        {SDLK_UP, 0, 0, {Kind::Up}},
        {SDLK_DOWN, 0, 1, {Kind::Down}},  // held arrows keep moving
        {SDLK_LEFT, 0, 0, {Kind::Left}},
        {SDLK_RIGHT, 0, 0, {Kind::Right}},
        {SDLK_TAB, 0, 0, {Kind::Next}},
        {SDLK_TAB, KMOD_LSHIFT, 0, {Kind::Previous}},
        {SDLK_RETURN, 0, 0, {Kind::Confirm}},
        {SDLK_KP_ENTER, 0, 0, {Kind::Confirm}},
        {SDLK_RETURN, KMOD_LALT, 0, {}},  // the window's fullscreen key
        {SDLK_RETURN, 0, 1, {}},          // a held Enter presses once
        {SDLK_ESCAPE, 0, 0, {Kind::Back}},
        {SDLK_ESCAPE, 0, 1, {}},
        {SDLK_a, 0, 0, {}},
    };
    KeyInput keys;
    for (const KeyCase& c : cases) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.key;
        e.key.keysym.mod = c.mod;
        e.key.repeat = c.repeat;
        std::vector<InputEvent> out;
        EXPECT_TRUE(keys.Read(e, out));
        EXPECT_EQ(Kinds(out), c.heard) << SDL_GetKeyName(c.key) << " mod " << c.mod;
    }
}

// This test process's own view of the mounts, with nothing in /dev/input; false, with why, when
// the machine allows no such namespace.
bool HideInputDevices(std::string& why) {
    if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        why = std::string("no private mount namespace: ") + std::strerror(errno);
        return false;
    }
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        why = std::string("mounts not made private: ") + std::strerror(errno);
        return false;
    }
    for (const char* folder : {"/dev/input", "/run/udev"})
        if (std::filesystem::is_directory(folder) &&
            mount("none", folder, "tmpfs", 0, nullptr) != 0) {
            why = std::string(folder) + " not hidden: " + std::strerror(errno);
            return false;
        }
    return true;
}

class VirtualPad : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!HideInputDevices(why)) GTEST_SKIP() << why;
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        _index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(_index, 0) << SDL_GetError();
    }
    void TearDown() override {
        _keys.CloseAll();
        if (_index >= 0) SDL_JoystickDetachVirtual(_index);
        if (SDL_WasInit(0)) SDL_Quit();
    }
    // What the game hears from the events waiting now.
    std::vector<InputEvent> Pump() {
        SDL_PumpEvents();
        std::vector<InputEvent> out;
        SDL_Event e;
        while (SDL_PollEvent(&e)) _keys.Read(e, out);
        return out;
    }

    KeyInput _keys;
    int _index = -1;
};

TEST_F(VirtualPad, ItsButtonsReachTheGameAsKeys) {
    EXPECT_TRUE(Pump().empty());  // announced, then opened
    ASSERT_EQ(_keys.OpenControllers(), 1u);
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(_index));
    ASSERT_NE(stick, nullptr);
    const struct {
        SDL_GameControllerButton button;
        Kind heard;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Kind::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Kind::Down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Kind::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Kind::Right},
        {SDL_CONTROLLER_BUTTON_A, Kind::Confirm},
        {SDL_CONTROLLER_BUTTON_B, Kind::Back},
        {SDL_CONTROLLER_BUTTON_START, Kind::Back},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, c.button, SDL_PRESSED), 0) << SDL_GetError();
        EXPECT_EQ(Kinds(Pump()), std::vector<Kind>{c.heard}) << c.button;
        SDL_JoystickSetVirtualButton(stick, c.button, SDL_RELEASED);
        EXPECT_TRUE(Pump().empty()) << c.button;  // a release is no second press
    }
}

TEST_F(VirtualPad, AControllerThatGoesIsClosed) {
    Pump();
    ASSERT_EQ(_keys.OpenControllers(), 1u);
    ASSERT_EQ(SDL_JoystickDetachVirtual(_index), 0) << SDL_GetError();
    _index = -1;
    Pump();
    EXPECT_EQ(_keys.OpenControllers(), 0u);
}

}  // namespace KeyInputTests
