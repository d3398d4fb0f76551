/*
 * Runs the HUD of a run from the level's data. Initialize makes the lasting subscriptions,
 * START_GAME then clones a marker per obstacle and starts two watches held in _disposable, one on
 * the car's z and one on the parts. STOP_GAME ends those watches but leaves the markers standing,
 * and Hide destroys them. _objects and _distances run in parallel, so they must grow and empty
 * together. Most of the methods use _data unchecked and rely on Initialize having found it.
 */
#include "Core/UI/UIProgress.h"

#include <string>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/GameMessages.h"
#include "Core/UI/CounterPart.h"
#include "Core/UI/CourseBarLayout.h"
#include "New/Player/Player.h"
#include "Obstacles/ObstacleData.h"
#include "UI/CoinCounter.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/UI/Layout.h"
#include "engine/UI/RectTransform.h"

namespace Core::UI {

void UIProgress::Describe(Engine::Fields& f) {
    f("_money_t", _money_t)("_level_t", _level_t)("_restart_btn", _restart_btn)("_slider", _slider)(
        "_templateObstacle", _templateObstacle)("_barNode", _barNode)("_start", _start)(
        "_end", _end)("_laneSize", _laneSize)("_markerGap", _markerGap);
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

// Gives 0 when there is no player or no car, which puts the bar at its start.
float UIProgress::CarZ() const {
    // Read through the value each frame: a reloaded level brings another car, and a car
    // destroyed in between is never touched.
    auto* player = _data->LevelManager().Player.Value().Get();
    Engine::Node* car = player ? player->carTransform.Get() : nullptr;
    return car ? car->Position().z : 0.0f;
}

// Called on START_GAME. It appends to the marker lists, so it counts on Hide having emptied them
// since the last run. The progress watch comes before the template check, so the bar still moves
// in a scene without markers.
void UIProgress::InitPlayerAndObstacles() {
    GetRuntime()
        .WatchChanges<float>([this] { return CarZ(); })
        .Subscribe({*this, _disposable}, [this](float z) { RefreshPosition(z); });

    auto& level = _data->LevelManager();
    if (!_templateObstacle || !_barNode) return;
    for (const auto& [d, o] : level.Obstacles) {
        Engine::Node* clone =
            GetRuntime().Instantiate(_templateObstacle->GetNode(), _barNode.Get());
        // A failed clone is left out of both lists, which keeps index i meaning the same obstacle
        // in _objects and _distances.
        if (!clone) continue;
        clone->SetName("Marker");
        clone->SetActive(true);
        auto* marker = clone->GetComponent<Obstacles::ObstacleUI>();
        if (marker && marker->icon && o) marker->icon->SetSprite(o->Ico());
        _objects.emplace_back(clone);
        _distances.push_back(d);
    }
    PlaceMarkers();
    // The counters follow the player's parts: a crate taken, a part sold, lost or moved.
    _hand.FindCrates(GetRuntime());
    // The signature is one number standing for the parts at hand, so the counters are worked out
    // again when it changes and not on each frame. Without a player it is 0.
    GetRuntime()
        .WatchChanges<uint64_t>([this] {
            auto* player = _data->LevelManager().Player.Value().Get();
            return player ? _hand.Signature(*player) : 0;
        })
        .Subscribe({*this, _disposable}, [this](uint64_t) { ShowCounters(); });
}

void UIProgress::ShowCounters() {
    auto& level = _data->LevelManager();
    auto* player = level.Player.Value().Get();
    if (!player) return;
    const std::vector<int> held = _hand.Held(*player);
    for (size_t i = 0; i < _objects.size(); ++i) {
        Engine::Node* node = _objects[i].Get();
        auto* marker = node ? node->GetComponent<Obstacles::ObstacleUI>() : nullptr;
        // Looked up by the same distance the marker was made from. An obstacle with no recorded
        // kind gets an empty list of parts.
        const auto kind = level.ObstacleKinds.find(_distances[i]);
        if (!marker) continue;
        CounterPart::ShowAll(marker->counters,
                             kind == level.ObstacleKinds.end()
                                 ? std::vector<const Details::DetailData*>{}
                                 : PartsAtHand::Counters(held, player->Catalogue(), kind->second,
                                                         marker->counters.size()));
    }
}

void UIProgress::Show() {
    UIElementBase::Show();
    PlaceMarkers();
}

// Called both after the markers are made and from Show, because either may come first: while the
// HUD is hidden it returns at once, and the call from Show does the work later.
void UIProgress::PlaceMarkers() {
    // The bar's ends are where the layout puts them, and a hidden HUD has not been laid out.
    if (!GetNode().ActiveInHierarchy() || !_start || !_end) return;
    // Forces a layout pass now, since the positions and sizes read below are its results.
    Engine::UI::Layout::ApplySubtree(GetNode());
    const float e = _data->LevelManager().EndPos;
    // Distances are divided by the end position below, so a level without one leaves the markers
    // where they are.
    if (e == 0.0f) return;
    const glm::vec3 s = _start->Position();
    const float xEnd = _end->Position().x;
    auto* barRect = _barNode ? Engine::UI::RectTransform::Of(*_barNode) : nullptr;
    auto* templateRect = Engine::UI::RectTransform::Of(_templateObstacle->GetNode());
    if (!barRect || !templateRect || barRect->Size().x <= 0.0f) return;
    // Laid out in the bar's own units, then put into the world's.
    const float width = barRect->Size().x, scale = (xEnd - s.x) / width;
    std::vector<float> at;
    // The share of the course times the bar's width: an obstacle at 50 of 200 on a bar 800 wide is
    // asked for at 200. If the bar's ends lie at world x 2 and 10, scale is 8 / 800 = 0.01, so
    // without any shift by Place the marker lands at 2 + 200 * 0.01 = 4.
    for (float d : _distances) at.push_back(d / e * width);
    const auto place =
        CourseBarLayout::Place(at, width, templateRect->Size().x, _laneSize, _markerGap);
    const float laneStep = place.size + _markerGap;
    for (size_t i = 0; i < _objects.size(); ++i) {
        Engine::Node* marker = _objects[i].Get();
        if (!marker) continue;
        if (auto* rect = Engine::UI::RectTransform::Of(*marker))
            rect->SetSize({place.size, place.size});
        // A single lane sits on the bar's line. Two lanes sit half a step either side of it: size
        // 64 and gap 6 make a step of 70, so lane 0 is at -35 and the other at +35. The horizontal
        // scale is used for this offset too.
        const float dy = place.lanes == 1 ? 0.0f : (place.lane[i] == 0 ? -0.5f : 0.5f) * laneStep;
        marker->SetPosition({s.x + place.x[i] * scale, s.y + dy * scale, s.z});
    }
}

// Drops just the two watches of the run. The markers and the subscriptions from Initialize stay.
void UIProgress::ClearFollowing() {
    _disposable.Clear();
}

// The slider takes a share of the course: z 50 of 200 gives 0.25. The value is not clamped here.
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
    // A marker whose node is already gone is skipped. Both lists are then emptied together, so a
    // later START_GAME fills them from index 0.
    for (auto& node : _objects)
        if (node) GetRuntime().Destroy(node.Get());
    _objects.clear();
    _distances.clear();
}

}  // namespace Core::UI
