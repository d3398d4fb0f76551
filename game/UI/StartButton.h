#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"

namespace UI {

// The main screen's start button: each click publishes START_GAME and puts the main screen
// away. A stand-in for the main screen's own component until the screens come.
class StartButton : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("StartButton");

    void Describe(Engine::Fields& f) override { f("_button", _button)("_screen", _screen); }
    void OnStart() override;

private:
    Engine::Ref<Engine::UI::Button> _button;
    // What to hide once the level starts (the start button itself when unset).
    Engine::Ref<Engine::Node> _screen;
};

}  // namespace UI
