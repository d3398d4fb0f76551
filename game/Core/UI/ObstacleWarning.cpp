/*
 * While a run is on, each frame finds the nearest undecided obstacle ahead and drives a panel with
 * its icon and the parts that counter it. The RUN message collects the crates and lets frames
 * work; STOP_GAME ends that and hides the panel. A new obstacle redraws everything, while a change
 * in the parts' signature redraws just the counters of the one already shown.
 */
#include "Core/UI/ObstacleWarning.h"

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/GameMessages.h"
#include "Core/UI/CounterPart.h"
#include "New/Player/Player.h"
#include "Obstacles/ObstacleData.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Physics/RigidBody.h"

namespace Core::UI {

using Notify::StateGame;

void ObstacleWarning::Describe(Engine::Fields& f) {
    f("_panel", _panel)("_obstacle", _obstacle)("_counters", _counters)("_lead", _lead);
}

void ObstacleWarning::OnStart() {
    _data = Managament::DataController(GetRuntime()).GetData();
    Hide();
    Notify::GameMessages::Receive(GetRuntime(), StateGame::RUN)
        .Subscribe(*this, [this](const auto&) {
            _running = true;
            _hand.FindCrates(GetRuntime());
        });
    Notify::GameMessages::Receive(GetRuntime(), StateGame::STOP_GAME)
        .Subscribe(*this, [this](const auto&) {
            _running = false;
            Hide();
        });
}

void ObstacleWarning::OnFrame() {
    if (!_running) return;
    float z = 0.0f;
    if (!NextWithinLead(z)) {
        Hide();
        return;
    }
    // Both values are copies of the same map key, so an exact float comparison holds. A true
    // result from NextWithinLead also means _data is set, so it is used unchecked below.
    if (!_shown || z != _shownZ)
        Show(z);
    else if (auto* player = _data->LevelManager().Player.Value().Get();
             player && _hand.Signature(*player) != _shownHand)
        ShowCounters();
}

bool ObstacleWarning::NextWithinLead(float& z) const {
    auto* player = _data ? _data->LevelManager().Player.Value().Get() : nullptr;
    Engine::Node* car = player ? player->carTransform.Get() : nullptr;
    auto* body = car ? car->GetComponent<Engine::Physics::RigidBody>() : nullptr;
    if (!body) return false;
    const float speed = body->Velocity().z;
    // A car that stands or rolls back meets nothing, and the division below needs a speed above
    // zero.
    if (speed < 0.1f) return false;
    const auto& obstacles = _data->LevelManager().Obstacles;
    const auto& decided = _data->LevelManager().Decided;
    // The map is ordered by z, so this is the first obstacle strictly ahead of the car; decided
    // ones are then stepped over.
    auto next = obstacles.upper_bound(car->Position().z);
    while (next != obstacles.end() && decided.count(next->first)) ++next;
    // At 20 units a second and a lead of 2.5, an obstacle 50 ahead is reported and one 51 ahead
    // (2.55 s) is not.
    if (next == obstacles.end() || (next->first - car->Position().z) / speed > _lead) return false;
    z = next->first;
    return true;
}

void ObstacleWarning::Show(float z) {
    auto& level = _data->LevelManager();
    const auto obstacle = level.Obstacles.find(z);
    if (_obstacle && obstacle != level.Obstacles.end() && obstacle->second)
        _obstacle->SetSprite(obstacle->second->Ico());
    _shown = true;
    // Set before ShowCounters, which looks up the obstacle's kind by this z.
    _shownZ = z;
    ShowCounters();
    if (_panel) _panel->SetActive(true);
}

void ObstacleWarning::ShowCounters() {
    auto& level = _data->LevelManager();
    auto* player = level.Player.Value().Get();
    if (!player) return;
    _shownHand = _hand.Signature(*player);
    // A z with no recorded kind passes on an empty list instead of a fallback part.
    const auto kind = level.ObstacleKinds.find(_shownZ);
    CounterPart::ShowAll(_counters,
                         kind == level.ObstacleKinds.end()
                             ? std::vector<const Details::DetailData*>{}
                             : PartsAtHand::Counters(_hand.Held(*player), player->Catalogue(),
                                                     kind->second, _counters.size()));
}

void ObstacleWarning::Hide() {
    // OnFrame comes here on every frame with nothing ahead, so a panel already off is left alone.
    if (_panel && _panel->ActiveSelf()) _panel->SetActive(false);
    _shown = false;
}

}  // namespace Core::UI
