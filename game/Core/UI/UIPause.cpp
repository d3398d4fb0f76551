/*
 * Keeps game time stopped while the pause popup is open or the window is away. The popup and the
 * window each have their own flag, _open and _away. Buttons and Back change the first through Open
 * and Resume, and focus events change the second. Each change ends in Apply, the one place that
 * writes the clock's paused flag, so a new reason to pause belongs in its expression.
 */
#include "Core/UI/UIPause.h"

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace Core::UI {

void UIPause::OnStart() {
    GetRuntime().Broker().Receive<Engine::Input::AppEvent>().Subscribe(
        *this, [this](const Engine::Input::AppEvent& e) { OnAppEvent(e.kind); });
    Click(_resume_btn.Get(), &UIPause::Resume);
    Click(_restart_btn.Get(), &UIPause::Restart);
    Click(_quit_btn.Get(), &UIPause::Quit);
    Click(_open_btn.Get(), &UIPause::Open);
    if (_popup) _popup->SetActive(false);
}

// A null button is skipped, so a scene may leave out any of the five buttons.
void UIPause::Click(Engine::UI::Button* button, void (UIPause::*action)()) {
    if (!button) return;
    button->OnClick().Subscribe(
        *this, [this, action](const Engine::Reactive::Unit&) { (this->*action)(); });
}

void UIPause::OnDestroy() {
    // The level goes (restart, quit): the next one must not start frozen.
    _open = _away = false;
    Apply();
}

void UIPause::OnAppEvent(Engine::Input::AppEvent::Kind kind) {
    using Kind = Engine::Input::AppEvent::Kind;
    switch (kind) {
        case Kind::Back:
            if (_open)
                Resume();
            else
                Open();
            break;
        case Kind::FocusLost:
            _away = true;
            Apply();
            break;
        case Kind::FocusGained:
            _away = false;
            Apply();
            break;
    }
}

void UIPause::Open() {
    _open = true;
    if (_popup) _popup->SetActive(true);
    Apply();
}

void UIPause::Resume() {
    _open = false;
    if (_popup) _popup->SetActive(false);
    Apply();
}

void UIPause::Restart() {
    // The popup is closed and _open cleared before the retry is asked for. Quit starts the same
    // way.
    Resume();
    if (auto* data = Managament::DataController(GetRuntime()).GetData())
        data->SceneController().Retry();
}

void UIPause::Quit() {
    Resume();
    if (GetRuntime().CanQuit()) {
        GetRuntime().RequestQuit();
        return;
    }
    // No window to close (the browser): the level starts again on its main screen.
    if (auto* data = Managament::DataController(GetRuntime()).GetData())
        data->SceneController().Retry();
}

void UIPause::Apply() {
    // Either flag is enough. With the popup open, losing and regaining focus sets _away and clears
    // it again, but _open is still true, so the game stays paused until Resume.
    GetRuntime().GetTime().paused = _open || _away;
}

void UIPause::Describe(Engine::Fields& f) {
    f("_popup", _popup)("_resume_btn", _resume_btn)("_restart_btn", _restart_btn)(
        "_quit_btn", _quit_btn)("_open_btn", _open_btn);
}

}  // namespace Core::UI
