#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>

#include "app/CommandLine.h"
#include "app/FrameDriver.h"
#include "app/Presentation.h"
#include "engine/Input/AppEvent.h"
#include "engine/Input/Pointer.h"
#include "engine/Render/Renderer.h"
#include "engine/Storage/SettingsStore.h"
#include "support/TestRuntime.h"

namespace {
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event Mouse(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
}  // namespace

// The presentation over SDL's offscreen driver: it plugs in the renderer, keeps the screen at
// the drawable's size, turns fingers and the mouse into the one pointer, and writes PNGs.
TEST(WindowPresentationTest, FeedsThePointerAndWritesTheFrame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    TestSupport::TempDir dir;
    auto runtime = TestSupport::MakeRuntime();
    auto presentation = App::CreateWindowPresentation(true);
    App::Options options;
    options.screenshot = (dir / "shot.png").string();
    std::string error;
    ASSERT_TRUE(presentation->Open(*runtime, options, error)) << error;
    EXPECT_NE(runtime->GetSystem<Engine::Render::Renderer>(), nullptr);
    EXPECT_EQ(runtime->GetScreen().width, 540);
    EXPECT_EQ(runtime->GetScreen().height, 960);
    auto* pointer = runtime->GetSystem<Engine::Input::Pointer>();
    ASSERT_NE(pointer, nullptr);

    // The first finger is the pointer (normalised to drawable pixels); a second finger and the
    // mouse events SDL makes up from touches are not.
    std::vector<SDL_Event> events = {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
                                     Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f),
                                     Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 5, 5),
                                     Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f)};
    for (auto& e : events) SDL_PushEvent(&e);
    App::FrameDriver driver(*runtime, presentation.get(), nullptr);
    ASSERT_TRUE(driver.Tick());
    EXPECT_TRUE(pointer->PressedThisFrame());
    EXPECT_EQ(pointer->Position(), glm::vec2(270, 240));
    EXPECT_EQ(pointer->MovesThisFrame().size(), 1u);

    SDL_Event up = Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    SDL_PushEvent(&up);
    ASSERT_TRUE(driver.Tick());
    EXPECT_TRUE(pointer->ReleasedThisFrame());
    EXPECT_EQ(pointer->Position(), glm::vec2(270, 480));

    SDL_Event click = Mouse(SDL_MOUSEBUTTONDOWN, 0, 100, 200);
    SDL_PushEvent(&click);
    ASSERT_TRUE(driver.Tick());
    EXPECT_TRUE(pointer->PressedThisFrame());
    EXPECT_EQ(pointer->Position(), glm::vec2(100, 200));

    presentation->Present();
    ASSERT_TRUE(presentation->SaveScreenshot(dir / "shot.png", error)) << error;
    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(stbi_info((dir / "shot.png").string().c_str(), &w, &h, &channels));
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(driver.Tick());
}

// Escape and the window's focus reach the game as app events on the broker, at the start of
// the next fixed frame and in order; a quit request (the window closed) ends the run.
TEST(WindowPresentationTest, TellsTheGameOfEscapeFocusAndClose) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto runtime = TestSupport::MakeRuntime();
    auto presentation = App::CreateWindowPresentation(true);
    std::string error;
    ASSERT_TRUE(presentation->Open(*runtime, App::Options{}, error)) << error;
    App::FrameDriver driver(*runtime, presentation.get(), nullptr);
    ASSERT_TRUE(driver.Tick());  // whatever the window said on opening
    std::vector<Engine::Input::AppEvent::Kind> seen;
    auto sub = runtime->Broker().Receive<Engine::Input::AppEvent>().Subscribe(
        [&](const Engine::Input::AppEvent& e) { seen.push_back(e.kind); });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_Event repeat = key;
    repeat.key.repeat = 1;
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event back = lost;
    back.window.event = SDL_WINDOWEVENT_RESTORED;
    for (SDL_Event* e : {&key, &repeat, &lost, &back}) SDL_PushEvent(e);
    ASSERT_TRUE(driver.Tick());
    using Kind = Engine::Input::AppEvent::Kind;
    EXPECT_EQ(seen, (std::vector<Kind>{Kind::Back, Kind::FocusLost, Kind::FocusGained}));
    sub.End();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(driver.Tick());
}

// F11 and Alt+Enter flip the "Fullscreen" setting (the settings popup's row reads the same
// key); Enter alone and a held key's repeats do not. An offscreen window keeps its size.
TEST(WindowPresentationTest, F11AndAltEnterFlipTheFullscreenSetting) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto runtime = TestSupport::MakeRuntime();
    auto presentation = App::CreateWindowPresentation(true);
    std::string error;
    ASSERT_TRUE(presentation->Open(*runtime, App::Options{}, error)) << error;
    App::FrameDriver driver(*runtime, presentation.get(), nullptr);
    ASSERT_TRUE(driver.Tick());
    auto press = [&](SDL_Keycode sym, Uint16 mod, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
        EXPECT_TRUE(driver.Tick());
        return runtime->Settings().GetInt("Fullscreen", 0);
    };
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        Uint8 repeat;
        int after;
    };
    for (const Case& c : {Case{SDLK_F11, KMOD_NONE, 0, 1}, Case{SDLK_F11, KMOD_NONE, 1, 1},
                          Case{SDLK_RETURN, KMOD_NONE, 0, 1}, Case{SDLK_RETURN, KMOD_LALT, 0, 0},
                          Case{SDLK_KP_ENTER, KMOD_RALT, 0, 1}, Case{SDLK_F11, KMOD_NONE, 0, 0}})
        EXPECT_EQ(press(c.sym, c.mod, c.repeat), c.after) << SDL_GetKeyName(c.sym) << " " << c.mod;
    EXPECT_EQ(runtime->GetScreen().width, 540);
    EXPECT_EQ(runtime->GetScreen().height, 960);
}
