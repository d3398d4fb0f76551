#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Input/AppEvent.h"
#include "engine/UI/Button.h"

namespace Core::UI {

// Desktop habits: Escape (or the HUD's pause button) opens the pause popup, which resumes,
// restarts or quits. A focus loss or a minimise opens it too, so the game waits for RESUME;
// game time also stands still while the window is away.
class UIPause : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("UIPause");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;
    void OnDestroy() override;

    void Open();
    void Resume();
    bool IsOpen() const { return _open; }

private:
    void OnAppEvent(Engine::Input::AppEvent::Kind kind);
    void Restart();
    void Quit();
    void Apply();
    void Click(Engine::UI::Button* button, void (UIPause::*action)());

    Engine::Ref<Engine::Node> _popup;
    Engine::Ref<Engine::UI::Button> _resume_btn;
    Engine::Ref<Engine::UI::Button> _restart_btn;
    Engine::Ref<Engine::UI::Button> _quit_btn;
    Engine::Ref<Engine::UI::Button> _open_btn;
    bool _open = false;
    bool _away = false;
};

}  // namespace Core::UI
