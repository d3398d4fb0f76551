/*
 * Ends a workshop run on screen. OnStart hides the popup, wires both buttons and waits for
 * STOP_GAME; a second later Show sets the title and opens the popup. Either button then hands over
 * to the scene controller.
 */
#include "Core/UI/UIWorkshopEnd.h"

#include <algorithm>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/GameMessages.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace Core::UI {

void UIWorkshopEnd::Describe(Engine::Fields& f) {
    f("_popup", _popup)("_title", _title)("_againBtn", _againBtn)("_backBtn", _backBtn);
}

void UIWorkshopEnd::OnStart() {
    _data = Managament::DataController(GetRuntime()).GetData();
    if (_popup) _popup->SetActive(false);
    if (_againBtn) _againBtn->OnClick().Subscribe(*this, [this](const auto&) { Again(); });
    if (_backBtn) _backBtn->OnClick().Subscribe(*this, [this](const auto&) { BackToGame(); });
    Notify::GameMessages::Receive(GetRuntime(), Notify::StateGame::STOP_GAME)
        .Subscribe(*this, [this](const auto&) {
            if (_pending.Count() > 0) return;  // one end per run
            // Held in _pending too, so its count tells a repeated STOP_GAME that the popup is
            // already on its way.
            GetRuntime().Timer(1.0).Subscribe({*this, _pending}, [this](const auto&) { Show(); });
        });
}

void UIWorkshopEnd::Show() {
    // Read when the popup opens, not at the stop; without data the run counts as lost.
    const bool won = _data && _data->LevelManager().IsWin;
    if (_title) _title->SetKey(won ? "workshop.finished" : "lose.title");
    if (_popup) _popup->SetActive(true);
}

void UIWorkshopEnd::Again() {
    if (_data) _data->SceneController().Retry();
}

void UIWorkshopEnd::BackToGame() {
    // A level of 0 loads 1, while 4 loads 4.
    if (_data) _data->SceneController().Load(std::max(1, _data->LevelManager().Level.Value()));
}

}  // namespace Core::UI
