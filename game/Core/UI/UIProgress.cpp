/*
 * Drives the HUD's labels and the course bar. Initialize sets up the lasting subscriptions;
 * START_GAME then begins a watch on the car's z, kept in _disposable, and clones markers from the
 * obstacle registry. STOP_GAME ends only that watch, and the markers stay until Hide destroys
 * them. The slider and the markers both divide by the level's EndPos, so car and obstacles are
 * measured on the same scale.
 */
#include "Core/UI/UIProgress.h"

#include <string>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/GameMessages.h"
#include "Core/UI/CounterPart.h"
#include "New/Player/Player.h"
#include "Obstacles/ObstacleData.h"
#include "UI/CoinCounter.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/UI/Layout.h"

namespace Core::UI {

void UIProgress::Describe(Engine::Fields& f) {
    f("_money_t", _money_t)("_level_t", _level_t)("_restart_btn", _restart_btn)("_slider", _slider)(
        "_templateObstacle", _templateObstacle)("_barNode", _barNode)("_start", _start)("_end",
                                                                                        _end);
}

void UIProgress::Initialize() {
    _data = Managament::DataController(GetRuntime()).GetData();
    if (!_data) return;
    auto& level = _data->LevelManager();
    ::UI::CoinCounter::Follow(*this, level.Money, _money_t);
    GetRuntime()
        .WatchChanges<int>([&level] { return level.Level.Value(); })
        .Subscribe(*this, [this, &level](int) {
            if (_level_t) _level_t->SetText(std::to_string(level.Level.Value()));
        });
    if (_restart_btn)
        _restart_btn->OnClick().Subscribe(
            *this, [this](const Engine::Reactive::Unit&) { RestartScene(); });
    Notify::GameMessages::Receive(GetRuntime(), Notify::StateGame::START_GAME)
        .Subscribe(*this, [this](const auto&) { InitPlayerAndObstacles(); });
    Notify::GameMessages::Receive(GetRuntime(), Notify::StateGame::STOP_GAME)
        .Subscribe(*this, [this](const auto&) { ClearFollowing(); });
}

float UIProgress::CarZ() const {
    // Read through the value each frame: a reloaded level brings another car, and a car
    // destroyed in between is never touched.
    auto* player = _data->LevelManager().Player.Value().Get();
    Engine::Node* car = player ? player->carTransform.Get() : nullptr;
    // With no car the position reads as 0, which puts the slider at the start of the bar.
    return car ? car->Position().z : 0.0f;
}

void UIProgress::InitPlayerAndObstacles() {
    GetRuntime()
        .WatchChanges<float>([this] { return CarZ(); })
        .Subscribe({*this, _disposable}, [this](float z) { RefreshPosition(z); });

    auto& level = _data->LevelManager();
    // The watch above is already running, so a HUD without a template or a bar node still moves
    // its slider.
    if (!_templateObstacle || !_barNode) return;
    auto* player = level.Player.Value().Get();
    for (const auto& [d, o] : level.Obstacles) {
        Engine::Node* clone =
            GetRuntime().Instantiate(_templateObstacle->GetNode(), _barNode.Get());
        if (!clone) continue;
        clone->SetName("Marker");
        clone->SetActive(true);
        auto* marker = clone->GetComponent<Obstacles::ObstacleUI>();
        if (marker && marker->icon && o) marker->icon->SetSprite(o->Ico());
        if (marker && marker->counter && player) {
            // Kinds are looked up by the same z key as the obstacles; an obstacle without a kind
            // passes a null part on to CounterPart::Show.
            const auto kind = level.ObstacleKinds.find(d);
            CounterPart::Show(*marker->counter,
                              kind == level.ObstacleKinds.end()
                                  ? nullptr
                                  : CounterPart::For(player->Catalogue(), kind->second));
        }
        // Both lists grow only after a successful clone, so index i means the same marker in each.
        // PlaceMarkers relies on this.
        _objects.emplace_back(clone);
        _distances.push_back(d);
    }
    PlaceMarkers();
}

void UIProgress::Show() {
    UIElementBase::Show();
    // START_GAME may reach this screen before or after its controller shows it. Markers made while
    // the HUD was hidden get their place here; those made later are placed by
    // InitPlayerAndObstacles.
    PlaceMarkers();
}

void UIProgress::PlaceMarkers() {
    // The bar's ends are where the layout puts them, and a hidden HUD has not been laid out.
    if (!GetNode().ActiveInHierarchy() || !_start || !_end) return;
    // The node may have been switched on only a moment ago, so the layout is applied before the
    // positions of the ends are read.
    Engine::UI::Layout::ApplySubtree(GetNode());
    const float e = _data->LevelManager().EndPos;
    if (e == 0.0f) return;
    const glm::vec3 s = _start->Position();
    const float xEnd = _end->Position().x;
    // Interpolates along x between the two ends. With EndPos 200 and ends at x 100 and 500, an
    // obstacle at 50 lands at 100 + 0.25 * 400 = 200.
    for (size_t i = 0; i < _objects.size(); ++i)
        if (Engine::Node* marker = _objects[i].Get())
            marker->SetPosition({s.x + (_distances[i] / e) * (xEnd - s.x), s.y, s.z});
}

void UIProgress::ClearFollowing() {
    _disposable.Clear();
}

void UIProgress::RefreshPosition(float position) {
    const float e = _data->LevelManager().EndPos;
    // A level without a finish line shows an empty bar rather than a division by zero.
    if (_slider) _slider->SetValue(e != 0.0f ? position / e : 0.0f);
}

void UIProgress::RestartScene() {
    if (auto* data = Managament::DataController(GetRuntime()).GetData())
        data->SceneController().Retry();
}

void UIProgress::Hide() {
    UIElementBase::Hide();
    // A marker may already be gone, so its reference is tested before the destroy.
    for (auto& node : _objects)
        if (node) GetRuntime().Destroy(node.Get());
    _objects.clear();
    _distances.clear();
}

}  // namespace Core::UI
