/*
 * Switches a level's screens in response to game messages and scene unloads. OnStart initializes
 * every assigned screen before the first Show or Hide, so by then each has had the chance to fetch
 * its data. From there START_GAME shows the HUD, and the other accepted message hides it and lets
 * the level's IsWin flag choose the final popup.
 */
#include "Core/UI/UIController.h"

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/GameMessages.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneManager.h"

namespace Core::UI {

void UIController::OnStart() {
    GetRuntime().GetLog().Info("UI start");
    Init();
    InitPopup();
    Subscribe();
}

void UIController::Init() {
    _data = Managament::DataController(GetRuntime()).GetData();
    for (auto* screen : {_main.Get(), _progress.Get(), _win.Get(), _lose.Get()})
        if (screen) screen->Initialize();
    GetRuntime().Scenes().SceneUnloaded().Subscribe(*this,
                                                    [this](Engine::Scene*) { OnSceneUnloaded(); });
}

void UIController::InitPopup() {
    if (_main) _main->Show();
    if (_progress) _progress->Hide();
    if (_lose) _lose->Hide();
    if (_win) _win->Hide();
}

void UIController::Subscribe() {
    Notify::GameMessages::ReceiveAny(GetRuntime(), [](Notify::StateGame id) {
        // Only ids below 2 get through; StartOrStopGame takes whatever is not START_GAME as the
        // stop.
        return static_cast<int>(id) < 2;
    }).Subscribe(*this, [this](const Notify::MessageService& m) { StartOrStopGame(m.ID()); });
}

void UIController::OnSceneUnloaded() {
    // Hiding the HUD also destroys its markers, so none are carried into the next level.
    InitPopup();
}

void UIController::StartOrStopGame(Notify::StateGame state) {
    auto& log = GetRuntime().GetLog();
    if (state == Notify::StateGame::START_GAME) {
        // The main screen is not hidden here, because UIMain plays its own way out.
        if (_progress) _progress->Show();
        log.Info("<color=yellow>The game's started</color>");
        return;
    }
    log.Info("<color=yellow>The game's stopped</color>");
    if (_progress) _progress->Hide();
    // Without level data the run counts as lost.
    ShowFinalPopup(_data && _data->LevelManager().IsWin);
}

void UIController::ShowFinalPopup(bool isWin) {
    if (isWin) {
        if (_win) _win->Show();
    } else if (_lose) {
        _lose->Show();
    }
    if (_progress) _progress->Hide();
}

void UIController::Describe(Engine::Fields& f) {
    f("_main", _main)("_progress", _progress)("_win", _win)("_lose", _lose);
}

}  // namespace Core::UI
